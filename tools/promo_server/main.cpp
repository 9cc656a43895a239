// A local promotion server for development and tests: answers the cross-promotion request
// with <folder>/answer.json and serves the creatives of <folder>/creatives.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <httplib.h>

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string folder = ".";
  std::string host = "127.0.0.1";
  int port = 8765;
  double delay = 0.0;
  int status = 200;
  bool broken = false;
  int floodMegabytes = 0;
  std::string log;
};

// Sets ok by whether the file could be opened, so an empty file still counts as found; the
// returned text alone could not tell the two apart.
std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, because an empty one matches at every position
// and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string ContentType(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".gif") return "image/gif";
  if (ext == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

// Plain file names only: the server itself never serves outside its folder.
bool PlainName(const std::string& name) {
  // Refusing a leading dot rules out "." and "..", and the loop below lets no slash through, so a
  // name stays a single path component. The route's pattern does match slashes, which makes this
  // check necessary.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
      return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{
      "promo_server: a local cross-promotion server. GET /api/cross_promotion answers "
      "<folder>/answer.json (\"{base}\" in it becomes this server's address); "
      "GET /creatives/NAME serves <folder>/creatives/NAME."};
  app.add_option("--folder", o.folder, "Folder with answer.json and creatives/ (default .)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--host", o.host, "Address to listen on (default 127.0.0.1)");
  app.add_option("--port", o.port, "Port; 0 picks a free one (default 8765)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--delay", o.delay, "Seconds to wait before each answer (a slow server)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--status", o.status, "HTTP status of the promotion answer (default 200)")
      ->check(CLI::Range(100, 599));
  app.add_flag("--broken", o.broken, "Cut the promotion answer in half (a broken body)");
  app.add_option("--flood", o.floodMegabytes,
                 "Answer every request with this many megabytes of filler, without a length")
      ->check(CLI::Range(1, 4096));
  app.add_option("--log", o.log, "Append each request's path and query to this file");
  CLI11_PARSE(app, argc, argv);

  httplib::Server server;
  // The server runs handlers on several threads, and the lock keeps their log lines from mixing.
  std::mutex logMutex;
  const fs::path folder = o.folder;
  // Captured by reference and filled in once the port is known. It must be set before listening
  // starts, as the handlers read it without a lock.
  std::string base;

  auto record = [&](const httplib::Request& req) {
    if (o.log.empty()) return;
    std::lock_guard lock(logMutex);
    std::ofstream out(o.log, std::ios::app);
    std::string query;
    // The query is rebuilt from the parsed parameters, so its order and escaping can differ from
    // what was sent. Parameters a=1 and b=2 are logged as "?a=1&b=2".
    for (const auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
    out << req.path << query << "\n";
  };
  auto wait = [&] {
    if (o.delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(o.delay));
  };
  auto flood = [&](httplib::Response& res) {
    const size_t total = static_cast<size_t>(o.floodMegabytes) << 20;
    // The server calls the provider repeatedly, and sent lives in the lambda, so each response
    // keeps its own progress. One megabyte is 1048576 bytes, which takes 16 chunks of 64 KiB; the
    // call after the last chunk ends the body.
    res.set_chunked_content_provider(
        "application/json", [total, sent = size_t(0)](size_t, httplib::DataSink& sink) mutable {
          static const std::string chunk(64 * 1024, ' ');
          if (sent >= total) {
            sink.done();
            return true;
          }
          sent += chunk.size();
          return sink.write(chunk.data(), chunk.size());
        });
  };

  server.Get("/api/cross_promotion", [&](const httplib::Request& req, httplib::Response& res) {
    // Logged before the delay, so a request shows up in the log even if the client gives up
    // waiting.
    record(req);
    wait();
    // Flooding comes before any file is read, so it needs no answer.json and ignores the chosen
    // status and --broken.
    if (o.floodMegabytes > 0) return flood(res);
    bool ok = false;
    std::string body = ReadFile(folder / "answer.json", ok);
    if (!ok) {
      res.status = 404;
      res.set_content("no answer.json in the folder", "text/plain");
      return;
    }
    ReplaceAll(body, "{base}", base);
    // Cut after the address is filled in, and before the content is set, so the response is
    // complete as HTTP and only the JSON inside is broken. A body of 101 bytes keeps its first 50.
    if (o.broken) body.resize(body.size() / 2);
    res.status = o.status;
    res.set_content(body, "application/json");
  });
  server.Get(R"(/creatives/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
    record(req);
    wait();
    if (o.floodMegabytes > 0) return flood(res);
    const std::string name = req.matches[1];
    bool ok = false;
    std::string body = PlainName(name) ? ReadFile(folder / "creatives" / name, ok) : "";
    if (!ok) {
      res.status = 404;
      return;
    }
    res.set_content(body, ContentType(name).c_str());
  });

  int port = o.port;
  // Binding is kept apart from listening so that, with port 0, the port the system picked can be
  // put into base and printed before any request is served.
  if (o.port == 0)
    port = server.bind_to_any_port(o.host);
  else if (!server.bind_to_port(o.host, o.port))
    port = -1;
  if (port <= 0) {
    std::fprintf(stderr, "promo_server: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  base = "http://" + o.host + ":" + std::to_string(port);
  std::printf("listening on %s\n", base.c_str());
  // Output to a pipe is buffered, and the listen call below blocks. Without the flush, a script
  // waiting for this line to learn the port would not see it.
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
