// Rendered texts are kept while used, shared between equal styles and dropped when unused.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "platform/sdl/TextCache.h"

namespace {

using platform::TextStyle;

// Exercises the text cache of a real window's renderer: hits and misses, expiry, reuse of dropped
// entries and the wipe of a full atlas. Acquire returns the image for a text and style, rendering
// it if needed, and EndFrame lets unused entries age. The tests tell a hit from a miss by how far
// RenderCount moves from an earlier reading, and read EntryCount to see what is still held.
class TextCacheTest : public WindowFixture {
 protected:
  // Each test gets its own freshly opened demo window, 192 by 256, before it touches the cache.
  void SetUp() override { OpenDemo(64 * 3, 64 * 4); }
  platform::TextCache& texts() { return gameWindow.renderer().texts(); }
};

TEST_F(TextCacheTest, AnUnchangedTextIsRenderedOnce) {
  TextStyle style;
  style.pixelSize = 30;
  const int64_t before = texts().RenderCount();
  const platform::TextImage* first = texts().Acquire("Chào mừng", style);
  ASSERT_NE(first, nullptr);
  for (int frame = 0; frame < 5; ++frame) {
    // The same pointer must come back across frames, not just an equal picture.
    EXPECT_EQ(texts().Acquire("Chào mừng", style), first);
    texts().EndFrame();
  }
  EXPECT_EQ(texts().RenderCount(), before + 1);
  // Each style is its own image.
  TextStyle bold = style;
  bold.bold = true;
  TextStyle outlined = style;
  outlined.outline = 3;
  const platform::TextImage* boldImage = texts().Acquire("Chào mừng", bold);
  const platform::TextImage* outlinedImage = texts().Acquire("Chào mừng", outlined);
  // Plain, bold and outlined make three renders; the five repeats above add none.
  EXPECT_EQ(texts().RenderCount(), before + 3);
  ASSERT_NE(outlinedImage, nullptr);
  EXPECT_EQ(outlinedImage->width, first->width + 6) << "the outline widens the image on both sides";
  EXPECT_NE(boldImage, first);
  // An empty text has no image, so callers must be ready for null.
  EXPECT_EQ(texts().Acquire("", style), nullptr);
}

TEST_F(TextCacheTest, UnusedTextsAreDropped) {
  TextStyle style;
  texts().Acquire("kept", style);
  texts().Acquire("dropped", style);
  const size_t entries = texts().EntryCount();
  // Acquiring a text each frame renews it. The other one goes 400 frames without use, which is
  // longer than the cache keeps it.
  for (int frame = 0; frame < 400; ++frame) {
    texts().Acquire("kept", style);
    texts().EndFrame();
  }
  EXPECT_LT(texts().EntryCount(), entries);
  const int64_t renders = texts().RenderCount();
  texts().Acquire("kept", style);
  EXPECT_EQ(texts().RenderCount(), renders) << "still cached";
  texts().Acquire("dropped", style);
  EXPECT_EQ(texts().RenderCount(), renders + 1) << "rendered again";
}

// Dropped entries are kept for new texts (a countdown label makes one a second): a reused entry
// answers to its new text only, and the old text is rendered again.
TEST_F(TextCacheTest, ANewTextInADroppedEntryAnswersOnlyToItself) {
  TextStyle style;
  for (int second = 0; second < 8; ++second) texts().Acquire("Ready in 0:0" + std::to_string(second), style);
  // Nothing is acquired here, so all the entries expire, and the check below makes sure of it
  // before reuse is tested.
  for (int frame = 0; frame < 400; ++frame) texts().EndFrame();
  ASSERT_EQ(texts().EntryCount(), 0u);
  const int64_t renders = texts().RenderCount();
  const platform::TextImage* longer = texts().Acquire("Ready in a little more than an hour", style);
  const platform::TextImage* shorter = texts().Acquire("1:00", style);
  ASSERT_NE(longer, nullptr);
  ASSERT_NE(shorter, nullptr);
  EXPECT_NE(longer, shorter);
  EXPECT_GT(longer->width, shorter->width);
  // Asking again after both texts are placed shows that neither took over the other's entry.
  EXPECT_EQ(texts().Acquire("Ready in a little more than an hour", style), longer);
  EXPECT_EQ(texts().Acquire("1:00", style), shorter);
  EXPECT_EQ(texts().RenderCount(), renders + 2);
  // This is one of the eight countdown texts. If a reused entry still answered to it, the count
  // would stay at renders + 2.
  texts().Acquire("Ready in 0:03", style);
  EXPECT_EQ(texts().RenderCount(), renders + 3) << "a dropped text is rendered again";
  // The long text, the short one and the countdown text rendered again.
  EXPECT_EQ(texts().EntryCount(), 3u);
}

TEST_F(TextCacheTest, AFullAtlasStartsOverWithoutLosingTheText) {
  TextStyle style;
  style.pixelSize = 90;
  int wipes = 0;
  texts().beforeWipe = [&wipes] { wipes += 1; };
  const platform::TextImage* image = nullptr;
  // Without EndFrame nothing ages here, so the atlas fills up. The loop stops at the first wipe,
  // which leaves image as the result of the very call that caused it; the limit of 400 ends the
  // loop if no wipe comes.
  for (int i = 0; i < 400 && wipes == 0; ++i) image = texts().Acquire("Text number " + std::to_string(i), style);
  EXPECT_EQ(wipes, 1);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(texts().EntryCount(), 1u) << "only the text placed after the wipe";
}

}  // namespace
