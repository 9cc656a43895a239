/*
 * These tests run the promotion panel end to end against a local server process that serves a
 * temporary folder with the answer and the creatives. A Launch stands for one start of the game:
 * it wires an engine with a real HTTP client and fake package, reachability and URL services, then
 * Open builds the panel and Until or Frames steps it while the test looks at the slots. The
 * settings store and the downloaded files live in a data folder that outlasts a Launch, which is
 * how the tests check caching between starts. The panel's answer and the store in use are
 * process-wide, so a Launch resets them at both ends. Slots and Shown read the panel, so they need
 * Open first.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/PromoServerProcess.h"
#include "content/scenes/MoreGamePanelView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/LiveTextures.h"
#include "platform/services/HttpClient.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakePackageQuery.h"
#include "platform/services/fakes/FakeReachability.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "services/AppInfoItem.h"
#include "services/AppPromotion.h"
#include "services/MoreGamePanel.h"
#include "services/PromotionCache.h"
#include "services/PromotionSettings.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Owns one unique folder and deletes it at the end of the scope. Tests declare it ahead of the
// Launch that uses it, so the launch closes its store before the folder goes.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the X's in place, so it needs this writable string and not a literal.
    std::string tmpl = (fs::temp_directory_path() / "quorra-promo-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // The error_code overload reports failure instead of throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A solid-colour PNG of the given size.
void WritePng(const fs::path& path, int side, uint8_t red) {
  // Side and red are what tell one picture from another: 32 and 200 for the default creative, 48
  // and 10 for the replacement in the version test.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 80, 200, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
}

// A short MPEG-4 video whose frames brighten one after the other.
bool WriteVideo(const fs::path& path, int frames) {
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0) return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVStream* stream = avformat_new_stream(out, nullptr);
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->width = 64;
  c->height = 64;
  // One tick is one frame, so a frame's pts is simply its index, and 10 frames last 10/25 = 0.4 s.
  c->time_base = {1, 25};
  c->framerate = {25, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->gop_size = 5;
  // MP4 stores the codec's setup data once in the file header. The encoder learns this from the
  // flag, which has to be set before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // From here a failure is gathered in ok instead of returned, so the freeing at the end runs on
  // either outcome.
  bool ok = avcodec_open2(c, codec, nullptr) >= 0 &&
            avcodec_parameters_from_context(stream->codecpar, c) >= 0 &&
            avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  // This is only a wish: writing the header may replace the stream's time base, hence the
  // rescaling of each packet in drain.
  stream->time_base = c->time_base;
  ok = ok && avformat_write_header(out, nullptr) >= 0;
  AVFrame* frame = av_frame_alloc();
  frame->format = c->pix_fmt;
  frame->width = c->width;
  frame->height = c->height;
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  AVPacket* packet = av_packet_alloc();
  // The encoder may give no packet or several for one frame, so this takes packets until it asks
  // for more input. Writing hands the packet's data to the muxer and leaves the packet blank for
  // the next round.
  auto drain = [&] {
    while (avcodec_receive_packet(c, packet) == 0) {
      av_packet_rescale_ts(packet, c->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(out, packet);
    }
  };
  for (int i = 0; ok && i < frames; ++i) {
    // The encoder may still hold a reference to the previous picture's buffer. This gives the
    // frame its own copy when needed, so the drawing below cannot change a picture already sent.
    av_frame_make_writable(frame);
    // Rows are filled one by one because linesize can exceed the width through padding. Luma goes
    // from 40 in frame 0 to 112 in frame 9. memset keeps the low byte only, so the brightening
    // holds up to frame 26 (248) and wraps to 0 at frame 27.
    for (int y = 0; y < c->height; ++y)
      memset(frame->data[0] + y * frame->linesize[0], 40 + i * 8, c->width);
    // In 4:2:0 both colour planes have half the width and half the height, here 32 by 32.
    for (int y = 0; y < c->height / 2; ++y) {
      memset(frame->data[1] + y * frame->linesize[1], 90, c->width / 2);
      memset(frame->data[2] + y * frame->linesize[2], 200, c->width / 2);
    }
    frame->pts = i;
    ok = avcodec_send_frame(c, frame) >= 0;
    drain();
  }
  // A null frame ends the input and makes the encoder release the packets it held back, which the
  // last drain writes out.
  avcodec_send_frame(c, nullptr);
  drain();
  // The trailer carries the index a player needs to find the frames, and it may be written only
  // after a successful header.
  if (ok) av_write_trailer(out);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&c);
  // The I/O handle hangs off the output context, so it is closed while the context still exists.
  avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

// Reads in binary so that images compare byte for byte. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds one entry of the server's answer. Without a creative it points at the PNG that
// ServerFolder::Answer writes for the package: "com.a.one" gives "{base}/creatives/com.a.one.png".
// In type, 0 is a still image, 1 a GIF and 2 a video.
Json Game(const std::string& package, int version = 1, int id = 1, int type = 0,
          std::string creative = "") {
  if (creative.empty()) creative = "{base}/creatives/" + package + ".png";
  return {{"Version", version},
          {"Id", id},
          {"PackageName", package},
          {"Name", "Game " + package},
          {"Description", "About " + package},
          {"Icon", ""},
          {"Bonus", ""},
          {"Platform", 0},
          {"Url", "https://play.example.com/store?id=" + package},
          {"Creative", creative},
          {"Type", type}};
}

// The promotion server's folder: answer.json and a PNG per game.
struct ServerFolder {
  TempDir dir;
  ServerFolder() { fs::create_directories(dir.path / "creatives"); }
  // Replaces the whole answer and writes a default PNG for each game, whatever its type. A test
  // that wants another picture under the same name must write it after this call.
  void Answer(const std::vector<Json>& games) {
    Json answer = {{"PackageName", "com.zeredevu.palomet"},
                   {"Name", "Zeredevu"},
                   {"Platform", 0},
                   {"Url", ""},
                   {"App", games}};
    // The stream is a temporary, so the file is flushed and closed by the end of the statement.
    std::ofstream(dir.path / "answer.json") << answer.dump();
    for (const Json& g : games)
      WritePng(dir.path / "creatives" / (g["PackageName"].get<std::string>() + ".png"), 32, 200);
  }
};

// One launch of the game with a panel of three slots: a real HTTP client against the local
// promotion server, the store in `saves` (kept between launches), creatives under `data`.
struct Launch {
  // Declared before the engine and therefore destroyed after it, so objects that go down with the
  // engine do so while the store still exists.
  engine::SettingsStore store;
  engine::Engine engine;
  // The services own the three fakes. These plain pointers let a test set them up and inspect them
  // for as long as the engine lives.
  engine::FakePackageQuery* packages;
  engine::FakeReachability* reachability;
  engine::FakeUrlOpener* opener;
  MoreGamePanel* panel = nullptr;

  Launch(const fs::path& data, const std::string& server, bool online = true)
      : store((data / "settings.db").string()) {
    engine::PlayerPrefs::Use(&store);
    // The answer is static and would otherwise carry over from an earlier launch in the same
    // process, which a newly started game would not have.
    MoreGamePanel::data.reset();
    auto& services = engine.System<engine::Services>();
    services.SetHttp(
        std::make_unique<engine::HttpClient>(engine.System<engine::MainThreadQueue>()));
    auto p = std::make_unique<engine::FakePackageQuery>();
    packages = p.get();
    services.SetPackages(std::move(p));
    auto r = std::make_unique<engine::FakeReachability>();
    reachability = r.get();
    if (!online) reachability->reachability = engine::NetworkReachability::NotReachable;
    services.SetReachability(std::move(r));
    auto o = std::make_unique<engine::FakeUrlOpener>();
    opener = o.get();
    services.SetUrlOpener(std::move(o));
    auto& settings = engine.System<PromotionSettings>();
    settings.serverUrl = server;
    settings.dataDir = data;
    // Short enough for the stalled-server case to end well inside its five-second bound.
    settings.timeoutSeconds = 1.5;
  }
  ~Launch() {
    MoreGamePanel::data.reset();
    engine::PlayerPrefs::Use(nullptr);
  }

  // Reshuffle is the number of game seconds between draws. It is set before a frame has been
  // stepped, so no time has yet been counted against another interval.
  void Open(float reshuffle = 5.0f) {
    engine::Canvas* canvas = UiFactory::RootCanvas("UI", 0);
    panel = BuildMoreGamePanel(canvas->transform(), UiLayout::At({0.5f, 0.5f}, {0, 0}, {960, 130}));
    panel->timeToLoadPromo = reshuffle;
  }
  // Frames of 1/60 s, with real time for the server to answer, until `done` or `realSeconds`.
  template <class Pred>
  bool Until(Pred done, double realSeconds = 5.0) {
    // The deadline is in real time while the engine advances in game time. With a 2 ms pause per
    // 16.7 ms step, game time can run about eight times faster than the clock, so a panel may
    // reshuffle during a short wait. A condition that already holds costs no step.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine.Step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Steps game time with no pauses, so it gives the server hardly any time to answer. Use Until
  // where a reply is needed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
  }
  // The panel keeps ownership, so the pointers are good only while this launch exists.
  std::vector<AppInfoItem*> Slots() const {
    std::vector<AppInfoItem*> out;
    for (auto& s : panel->listGames) out.push_back(s.get());
    return out;
  }
  // Slots whose content is in view.
  std::vector<std::string> Shown() const {
    // A slot counts only if its own object and its content are both active up the hierarchy.
    // Hiding the panel therefore empties this list even though the slots keep their games. The
    // config is read after both checks, as a slot without a game may have none.
    std::vector<std::string> out;
    for (AppInfoItem* s : Slots())
      if (s->gameObject()->activeInHierarchy() && s->gAds->activeInHierarchy())
        out.push_back(s->config->PackageName);
    return out;
  }
  // The count must match exactly, so one slot too many keeps a wait going just as one too few
  // does.
  bool AllShown(size_t n) const { return Shown().size() == n; }
};

bool Logged(const std::string& needle) {
  // Searches whatever has been captured so far and removes nothing. A test that waits for a
  // message which an earlier launch may also have logged must clear the capture first.
  for (const auto& e : engine::Debug::Captured())
    if (e.text.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace

// The name serves as a store key for the creative's version and as part of its file name, which is
// why both kinds of clash are listed. A dot alone is not enough: "levelTypesIndex.3" has one and
// is refused.
TEST(AppPromotion, PackageNamesThatCouldBePathsOrGameKeysAreRefused) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      {"com.zeredevu.palomet", true},
      {"com.a-b.c_d2", true},
      {"com.example", true},
      {"SoundSetting", false},
      {"levelTypesIndex.3", false},
      {"../../evil", false},
      {"com..x", false},
      {".hidden.app", false},
      {"/etc/passwd", false},
      {"com.x/../y", false},
      {"com.x\\y", false},
      {"", false},
      {"com.x.", false},
      {"com.x y", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppPromotion::IsPlainPackageName(c.name), c.plain) << c.name;
}

TEST(AppPromotion, ParsesTheAnswerAndSkipsUnsafeGamesButRefusesBrokenOnes) {
  Json answer = {{"PackageName", "com.zeredevu.palomet"},
                 {"Platform", 0},
                 {"App", {Game("com.good.one", 3, 7, 2), Game("../../etc/x"), Game("a/b.c")}}};
  std::optional<AppPromotion> p = AppPromotion::Parse(answer.dump());
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->App);
  // Three entries go in and one comes out: a bad name drops only its own game.
  ASSERT_EQ(p->App->size(), 1u);
  EXPECT_EQ((*p->App)[0].PackageName, "com.good.one");
  EXPECT_EQ((*p->App)[0].Version, 3);
  EXPECT_EQ((*p->App)[0].Id, 7);
  EXPECT_EQ((*p->App)[0].Type, CreativeType::Video);
  // A null list is a valid answer that simply has no games, unlike the texts below, which make the
  // whole parse fail.
  EXPECT_FALSE(AppPromotion::Parse(R"({"App": null})")->App);

  std::string error;
  // In turn: a field of the wrong type, a list that is a number, a root that is no object, and a
  // text cut short.
  for (const char* broken : {R"({"App": [{"Version": "x"}]})", R"({"App": 5})", "[1,2]",
                             R"({"PackageName": "a", "App": [)"}) {
    EXPECT_FALSE(AppPromotion::Parse(broken, &error)) << broken;
    EXPECT_FALSE(error.empty());
  }
}

TEST(PromotionPanel, AsksTheServerOnceAndShowsThreeDistinctGamesRedrawnWhileInView) {
  ServerFolder server;
  PromoServerProcess process(server.dir.path);
  ASSERT_FALSE(process.base().empty());
  server.Answer({Game("com.a.one"), Game("com.a.two"), Game("com.a.three"), Game("com.a.four"),
                 Game("com.a.five")});
  TempDir data;
  Launch game(data.path, process.base());
  game.Open(/*reshuffle=*/2.0f);
  ASSERT_TRUE(game.Until([&] { return game.AllShown(3); })) << game.Shown().size();
  std::vector<std::string> requests = process.requests();
  ASSERT_FALSE(requests.empty());
  // The answer has to be the first request, because the creatives' addresses are only known from
  // it.
  EXPECT_EQ(requests[0], "/api/cross_promotion?PackageName=com.zeredevu.palomet&Platform=0");

  // Every draw: three different games; over a few reshuffles the draw changes.
  std::set<std::vector<std::string>> draws;
  for (int i = 0; i < 8; ++i) {
    std::vector<std::string> shown = game.Shown();
    std::set<std::string> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), 3u);
    // The vector keeps slot order, so the same three games in other slots count as another draw.
    // Five games in three slots give 5 × 4 × 3 = 60 orders, so if these are equally likely, eight
    // equal draws in a row are next to impossible.
    draws.insert(shown);
    // 121 frames are one more than the two-second interval, enough to pass one reshuffle. The wait
    // that follows allows for a creative that still has to be downloaded.
    game.Frames(2 * 60 + 1);
    ASSERT_TRUE(game.Until([&] { return game.AllShown(3); }));
  }
  EXPECT_GT(draws.size(), 1u);

  // Out of view nothing is redrawn.
  std::vector<std::string> before = game.Shown();
  // Shown would be empty with the panel hidden, so the games are read straight from the slots. The
  // 300 frames are five game seconds, more than two intervals.
  std::vector<std::string> assigned;
  game.panel->gameObject()->SetActive(false);
  game.Frames(5 * 60);
  for (AppInfoItem* s : game.Slots()) assigned.push_back(s->config->PackageName);
  EXPECT_EQ(assigned, before);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(MoreGamePanel::kCacheKey));
}

TEST(PromotionPanel, ShowsNoSlotOfflineWithoutACacheNorWhenEveryGameIsInstalled) {
  ServerFolder server;
  PromoServerProcess process(server.dir.path);
  server.Answer({Game("com.a.one"), Game("com.a.two")});
  {
    TempDir data;
    Launch game(data.path, process.base(), /*online=*/false);
    game.Open();
    game.Frames(120);
    EXPECT_TRUE(game.Shown().empty());
    for (AppInfoItem* s : game.Slots()) EXPECT_FALSE(s->gameObject()->activeSelf());
    // Offline the panel does not even try: no request reached the server.
    EXPECT_TRUE(process.requests().empty());
  }
  {
    // A folder of its own keeps this half free of any stored answer.
    TempDir data;
    Launch game(data.path, process.base());
    game.packages->installed = {"com.a.one", "com.a.two"};
    game.Open();
    // Before the answer arrives the slots are hidden anyway, so checking at once would prove
    // nothing. The result of the wait is dropped here, and the assertion on data below catches a
    // timeout.
    game.Until([&] { return MoreGamePanel::data != nullptr; });
    game.Frames(60);
    ASSERT_TRUE(MoreGamePanel::data);
    for (AppInfoItem* s : game.Slots()) EXPECT_FALSE(s->gameObject()->activeSelf());
  }
}

TEST(PromotionPanel, UsesTheCacheOfflineAndDownloadsAgainOnlyWhenTheVersionRises) {
  ServerFolder server;
  TempDir data;
  // The probe carries only the id and the package, and the path it yields is the one checked for
  // both versions. A new version therefore overwrites the old file instead of adding one beside
  // it.
  PromotionConfig probe;
  probe.Id = 1;
  probe.PackageName = "com.a.one";
  const fs::path image = *PromotionCache(data.path).ImagePath(probe);
  {
    PromoServerProcess process(server.dir.path);
    server.Answer({Game("com.a.one", /*version=*/1)});
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
    // The version of the downloaded creative is stored under the bare package name. The next
    // launch compares the server's version with it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("com.a.one"), 1);
    EXPECT_EQ(game.Slots()[0]->Icon->texture(), image.string());
  }
  const std::string first = ReadAll(image);
  {
    // Offline, the server gone: the cached answer and the cached image.
    Launch game(data.path, "", /*online=*/false);
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
  }
  {
    // Same version: the file is used as it is.
    PromoServerProcess process(server.dir.path);
    process.ClearRequests();
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
    // Asking for the answer again is fine; only a request for a creative would mean that the
    // cached file was ignored.
    for (const std::string& r : process.requests())
      EXPECT_EQ(r.find("/creatives/"), std::string::npos) << r;
  }
  {
    PromoServerProcess process(server.dir.path);
    server.Answer({Game("com.a.one", /*version=*/2)});
    // Must come after Answer, which has just written the default 32-pixel PNG to this path.
    WritePng(server.dir.path / "creatives" / "com.a.one.png", 48, 10);
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("com.a.one"), 2);
    EXPECT_EQ(ReadAll(image), ReadAll(server.dir.path / "creatives" / "com.a.one.png"));
    EXPECT_NE(ReadAll(image), first);
  }
}

TEST(PromotionPanel, AGifSlotIsAssignedButNeverShowsAndTheSlotOpensItsStoreLink) {
  ServerFolder server;
  PromoServerProcess process(server.dir.path);
  server.Answer({Game("com.a.gif", 1, 1, /*Gif*/ 1), Game("com.a.img")});
  TempDir data;
  Launch game(data.path, process.base());
  game.Open();
  ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
  // The image is already in view, so this extra second gives the GIF a chance to appear wrongly.
  game.Frames(60);
  EXPECT_EQ(game.Shown(), std::vector<std::string>{"com.a.img"});
  AppInfoItem* gif = nullptr;
  AppInfoItem* img = nullptr;
  // Two games in three slots leave one slot without a config, which is skipped. The conditional
  // picks which of the two pointers is assigned.
  for (AppInfoItem* s : game.Slots())
    if (s->config) (s->config->PackageName == "com.a.gif" ? gif : img) = s;
  ASSERT_TRUE(gif && img);
  // The GIF's slot is active and has its game; only its content stays hidden. That sets it apart
  // from a slot without a game.
  EXPECT_TRUE(gif->gameObject()->activeSelf());
  EXPECT_EQ(gif->nowState, AppInfoItem::State::None);

  // The slot that never shows draws no empty card, and pressing where it is opens nothing.
  std::string why;
  EXPECT_EQ(gif->GetComponent<engine::Image>()->color().a, 0.0f);
  EXPECT_FALSE(gif->gAds->activeInHierarchy());
  gif->GetComponent<engine::Button>()->Press(&why);
  EXPECT_TRUE(game.opener->opened.empty());

  ASSERT_TRUE(img->GetComponent<engine::Button>()->Press(&why)) << why;
  ASSERT_EQ(game.opener->opened.size(), 1u);
  // The entry's link already has a query, so the extra fields are joined with "&". The field c
  // names this game's own package, and af_ad follows from the creative's type, 0 here.
  EXPECT_EQ(game.opener->opened[0],
            "https://play.example.com/store?id=com.a.img&c=com.zeredevu.palomet"
            "&af_adset=EndGame_SceneLevel&af_ad=Image");
}

TEST(PromotionPanel, AHostileServerWritesNothingOutsideTheCacheAndOpensNoForeignLink) {
  ServerFolder server;
  PromoServerProcess process(server.dir.path);
  TempDir data;
  // The first three fail the name check and get no slot. That leaves exactly three games for three
  // slots, so each is tried whatever the draw: two whose creative must fail to load, and com.a.js,
  // which has a good picture but a link that must not open.
  std::vector<Json> games = {Game("../../escape"), Game("/tmp/abs.x"), Game(".hidden.x"),
                             Game("com.a.file", 1, 1, 0, "file:///etc/passwd"),
                             Game("com.a.huge", 1, 1, 0, "{base}/creatives/huge.png")};
  Json js = Game("com.a.js");
  js["Url"] = "javascript:alert(1)";
  games.push_back(js);
  server.Answer(games);
  // A PNG header that declares 50,000 × 50,000 pixels.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG sizes are big-endian: 50,000 is 0xC350, so each adds the bytes 00 00 C3 50. At four bytes
  // a pixel the decoded picture would need 10 GB, so it has to be refused from its header.
  for (uint32_t v : {50000u, 50000u})
    for (int shift : {24, 16, 8, 0}) huge += static_cast<char>((v >> shift) & 0xff);
  huge += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
  std::ofstream(server.dir.path / "creatives" / "huge.png", std::ios::binary) << huge;

  Launch game(data.path, process.base());
  game.Open();
  ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
  // The refusal may come later than the good picture. The result is dropped because the
  // expectations below check the same message.
  game.Until([] { return Logged("File load error.\nimage of 50000x50000"); }, 3.0);
  game.Frames(30);
  EXPECT_EQ(game.Shown(), std::vector<std::string>{"com.a.js"});
  EXPECT_TRUE(Logged("File load error.\nimage of 50000x50000"));
  EXPECT_TRUE(Logged("File load error.\nonly http and https"));

  // Only the one good image is on disk, inside the cache folder.
  std::vector<fs::path> files;
  // The prefix test leaves out the settings database and any side files that share its name.
  for (const auto& e : fs::recursive_directory_iterator(data.path))
    if (e.is_regular_file() && e.path().filename().string().rfind("settings.db", 0) != 0)
      files.push_back(e.path());
  // The file name is the package followed by the id, so "com.a.js" with id 1 becomes "com.a.js1".
  EXPECT_EQ(files, std::vector<fs::path>{PromotionCache(data.path).imageFolder() / "com.a.js1"});
  EXPECT_FALSE(fs::exists(data.path.parent_path() / "escape1"));

  // Calls the handler directly, so the check does not depend on whether the button can be pressed.
  // The list requested must stay empty, so the link may not even reach the opener.
  for (AppInfoItem* s : game.Slots())
    if (s->config && s->config->PackageName == "com.a.js") s->OnOpenButtonClick();
  EXPECT_TRUE(game.opener->requested.empty());
}

TEST(PromotionPanel, AStalledFloodedOrBrokenAnswerTimesOutOrIsRefusedAndKeepsTheCache) {
  ServerFolder server;
  server.Answer({Game("com.a.one")});
  TempDir data;
  {
    PromoServerProcess process(server.dir.path);
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
  }
  // The launch has closed its store, so it is opened again just to read the answer. PlayerPrefs is
  // detached before returning, as it would otherwise point at a local that is gone.
  const std::string cached = [&] {
    engine::SettingsStore store((data.path / "settings.db").string());
    engine::PlayerPrefs::Use(&store);
    std::string v = engine::PlayerPrefs::GetString(MoreGamePanel::kCacheKey);
    engine::PlayerPrefs::Use(nullptr);
    return v;
  }();
  ASSERT_FALSE(cached.empty());

  struct Case {
    std::vector<std::string> args;
    const char* logged;
  } cases[] = {
      {{"--delay", "30"}, "Timeout"},
      {{"--flood", "100"}, "TooLarge"},
      {{"--broken"}, "Promotion request failed: promotion answer"},
      {{"--status", "500"}, "HTTP status 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    PromoServerProcess process(server.dir.path, c.args);
    Launch game(data.path, process.base());
    // Without this the failure logged by the previous case would end the wait below at once.
    engine::Debug::ClearCaptured();
    game.Open();
    const auto start = std::chrono::steady_clock::now();
    // The wait is longer than the five-second bound that follows, so a slow refusal fails on its
    // duration and not as if it had not happened. The server's 30-second delay can only pass
    // through the client's own 1.5-second timeout.
    EXPECT_TRUE(game.Until([&] { return Logged("Promotion request failed"); }, 8.0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(Logged(c.logged));
    // The game goes on, and the cached answer is as it was.
    game.Frames(30);
    EXPECT_EQ(engine::PlayerPrefs::GetString(MoreGamePanel::kCacheKey), cached);
    // While online, a failed request does not fall back to showing the cached games; they stay
    // stored for a start without a connection.
    EXPECT_TRUE(game.Shown().empty());
  }
}

TEST(PromotionPanel, AVideoCreativePlaysLoopingOnceDownloadedAndABrokenOneStaysHidden) {
  ServerFolder server;
  PromoServerProcess process(server.dir.path);
  TempDir data;
  server.Answer({Game("com.a.video", 1, 1, /*Video*/ 2, "{base}/creatives/com.a.video.mp4"),
                 Game("com.a.broken", 1, 1, /*Video*/ 2, "{base}/creatives/com.a.broken.mp4")});
  ASSERT_TRUE(WriteVideo(server.dir.path / "creatives" / "com.a.video.mp4", 10));
  std::ofstream(server.dir.path / "creatives" / "com.a.broken.mp4") << "not a video at all";
  {
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
    game.Until([] { return Logged("File load error."); }, 3.0);
    game.Frames(5);
    EXPECT_EQ(game.Shown(), std::vector<std::string>{"com.a.video"});
    AppInfoItem* video = nullptr;
    AppInfoItem* broken = nullptr;
    for (AppInfoItem* s : game.Slots())
      if (s->config) (s->config->PackageName == "com.a.video" ? video : broken) = s;
    ASSERT_TRUE(video && broken);
    EXPECT_EQ(video->nowState, AppInfoItem::State::Playing);
    EXPECT_EQ(broken->nowState, AppInfoItem::State::None);
    // A file that does not play must not stay in the cache, where a later launch would find it.
    EXPECT_FALSE(fs::exists(*PromotionCache(data.path).VideoPath(*broken->config)));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("com.a.video"), 1);

    // The icon is the player's live texture, and it moves on with time and loops.
    const std::string texture = video->Icon->texture();
    // Get fills in a counter that grows as the texture receives new pictures, so two readings show
    // whether the video moves.
    uint64_t before = 0, after = 0;
    ASSERT_TRUE(engine::LiveTextures::Get(texture, &before)) << texture;
    EXPECT_EQ(engine::LiveTextures::Get(texture)->width, 64);
    game.Frames(60);  // a second: past the 0.4 s loop
    engine::LiveTextures::Get(texture, &after);
    // One second at 25 frames a second is about 25 pictures, and 20 leaves some margin. The file
    // holds only 10, so the number cannot be reached without looping.
    EXPECT_GE(after - before, 20u);
  }
  {
    // The next launch plays the cached file without downloading it again.
    process.ClearRequests();
    Launch game(data.path, process.base());
    game.Open();
    ASSERT_TRUE(game.Until([&] { return game.AllShown(1); }));
    for (const std::string& r : process.requests())
      EXPECT_EQ(r.find("com.a.video.mp4"), std::string::npos) << r;
  }
}
