/*
 * Turns sprite names into bitmaps through the library and checks the pixels that come out. Listed
 * names must paint a visible share of their bitmap at several scales, an unknown name must still
 * give an image, and a sprite registered by the test itself shows how edges and erased shapes are
 * drawn.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"

using namespace engine;

TEST(SpriteLibrary, EveryNamedSpritePaintsSomethingAtAnySize) {
  for (const char* name : sprites::kAll) {
    SCOPED_TRACE(name);
    const SpriteDefinition* def = SpriteLibrary::Find(name);
    ASSERT_NE(def, nullptr);
    for (float scale : {0.25f, 1.0f, 2.0f}) {
      Bitmap img = SpriteLibrary::Rasterize(name, scale);
      EXPECT_EQ(img.width, static_cast<int>(std::lround(def->size.x * scale)));
      int visible = 0;
      // Starts at 3 and steps by 4 to visit just the alpha bytes of the RGBA data.
      for (size_t i = 3; i < img.rgba.size(); i += 4) visible += img.rgba[i] > 40;
      EXPECT_GT(visible, img.width * img.height / 20);
    }
  }
  EXPECT_TRUE(SpriteLibrary::Find(sprites::kPanel)->sliced());
  EXPECT_FALSE(SpriteLibrary::Find(sprites::kCoin)->sliced());
}

TEST(SpriteLibrary, UnknownNamesGiveAMarkerAndOneWarning) {
  // Clears the captured log so that earlier messages cannot count towards the single warning
  // expected from two requests.
  Debug::ClearCaptured();
  Bitmap a = SpriteLibrary::Rasterize("no-such-sprite");
  Bitmap b = SpriteLibrary::Rasterize("no-such-sprite");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.At(0, 0), glm::u8vec4(255, 0, 255, 255));
  int warnings = 0;
  for (auto& e : Debug::Captured())
    warnings += e.level == LogLevel::Warning && e.text.find("no-such-sprite") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(SpriteCanvas, EdgesAreAntialiasedAndErasingCutsHoles) {
  // The second circle erases the middle of the first, leaving a ring between radii 12 and 28. The
  // point (32, 12) is 20 from the centre and so on the ring; (1, 1) is about 44 away.
  SpriteLibrary::Register("test_ring",
                          {{64, 64}, {}, [](SpriteCanvas& c) {
                             c.Add(SpriteShape::Circle({32, 32}, 28), glm::vec4(1, 0, 0, 1));
                             SpritePaint hole{glm::vec4(1)};
                             hole.erase = true;
                             c.Add(SpriteShape::Circle({32, 32}, 12), hole);
                           }});
  Bitmap img = SpriteLibrary::Rasterize("test_ring");
  EXPECT_EQ(img.At(32, 32).a, 0);    // the hole
  EXPECT_EQ(img.At(32, 12).a, 255);  // the ring
  EXPECT_EQ(img.At(1, 1).a, 0);      // outside
  EXPECT_EQ(img.At(32, 12), glm::u8vec4(255, 0, 0, 255));
  // Partial coverage at the outer edge, and no dark fringe in colour there.
  int partial = 0;
  for (int x = 0; x < 64; ++x) {
    glm::u8vec4 p = img.At(x, 32);
    if (p.a > 0 && p.a < 255) {
      ++partial;
      // Red must stay high even where alpha is low: the colour is not multiplied by coverage.
      EXPECT_GT(p.r, 200);
    }
  }
  EXPECT_GE(partial, 2);
}
