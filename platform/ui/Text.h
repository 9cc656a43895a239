#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 label. Rich-text tags stay in the string; ParseRichText splits it for drawing.
class Text : public Graphic {
 public:
  Text() : Graphic(glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f)) {}
  Kind kind() const override { return Kind::Text; }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  // Empty: the front end's default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string f) { font_ = std::move(f); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) { richText_ = v; }
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vOverflow_ = m; }
  // Best fit: the renderer shrinks the font between min and max until the text fits.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
  int resizeTextMinSize() const { return bestFitMin_; }
  void SetResizeTextMinSize(int s) { bestFitMin_ = s; }
  int resizeTextMaxSize() const { return bestFitMax_; }
  void SetResizeTextMaxSize(int s) { bestFitMax_ = s; }

  // A run of text in one colour and weight.
  struct Run {
    std::string text;
    glm::vec4 color;
    bool bold = false;
    bool italic = false;
    bool operator==(const Run&) const = default;
  };
  // Splits `text` at <color=#rrggbb[aa]>/<color=name>, <b> and <i> tags (unknown or broken
  // tags are kept as text, as the engine shows them). Tag colours keep `base`'s alpha
  // unless they carry their own.
  static std::vector<Run> ParseRichText(const std::string& text, glm::vec4 base);

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int bestFitMin_ = 10;
  int bestFitMax_ = 40;
};

}  // namespace engine
