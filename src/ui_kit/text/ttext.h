#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/text.h"
#include "ui_kit/graphics/gui_controller.h"
#include "ui_kit/sdf/sdf_font.h"

namespace wolf {

enum class TTextColorType { Single = 0, Gradient = 1 };
void Describe(EnumBuilder<TTextColorType>& type);

// The kit's text: the toolkit text on the shared materials, with gray levels; a distance-field path
// when `sdfFont` can draw every character of the text; and, on the toolkit path, a chain of mesh passes
// in this order: column folding, tail cut (or wrapped tail cut), underline, gradient, strike line,
// outline, shadow. On the distance-field path only the font's own outline and shadow are drawn.
class TText : public KitDrawable<Text>, public IGrayable {
 public:
  static void Describe(TypeBuilder<TText, Text>& type);

  // Maps a language key to a text, for `isUseMultiLanguage`; one per process.
  using ValueFunc = std::function<std::optional<std::string>(std::string)>;
  static ValueFunc getValueFunc;

  void SetText(std::string text) override;  // Stops a number tween.
  // The text setter's work, leaving a number tween running: the text, checked against the font.
  void ReplaceText(std::string value);
  Material* material() const override;
  Texture* mainTexture() const override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }

  SDFFont* sdfFont() const { return sdfFont_.get(); }
  // A new font, or a change of `forceDynamic`, checks the text again and moves the text, its material
  // and its measurement to the path that it then takes.
  void SetSdfFont(SDFFont* font);
  bool forceDynamic() const { return forceDynamic_; }
  void SetForceDynamic(bool value);
  bool isSDF() const { return sdfFont_ && !forceDynamic_; }
  bool sdfActive() const { return isSDF() && canSDF; }
  void SetLocalLanguage();
  void TweenInt(int from, int to, float duration) { TweenIntWithFormat("{0}", from, to, duration); }
  void TweenIntWithFormat(const std::string& format, int from, int to, float duration);
  // One line per text line: its top `hdelta` of the line's height below the line's top.
  void ApplyLine(VertexHelper& vh, float hdelta, const Color& color, float sizeDelta);
  float GetTextHeight(const std::string& text);
  Vector2 GetTextSize(const std::string& text, float maxWidth, float minHeight);
  SDFGenerateInfo GetSDFGenrateInfo() const;

  void Wake() override;
  void Start() override { SetLocalLanguage(); }

  TTextColorType colorType = TTextColorType::Single;
  bool isUnderLine = false, isStrickLine = false, isTailCut = false, isWrapTailCut = false;
  Color strickLineColor = kWhite;
  bool isShadow = false;
  Vector2 shadowDistance{1, -1};
  Color shadowColor = kBlack;
  bool isOutLine = false;
  Vector2 outLineDistance{1, 1};
  Color outLineColor{0.4f, 1, 0, 1};
  Color gradientTopColor = kWhite;
  Color gradientBottomColor{1, 0.92156863f, 0.015686275f, 1};
  bool isUseMultiLanguage = false;
  std::string languageKey;
  int fontStyleID = -1, colorStyleID = -1;
  bool isRevert = false;
  int xGap = 0;
  RoutineHandle tweenCor;         // The number tween's count, which runs on the routine host.
  mutable Vector2 sdfPerSize{0};  // The distance-field measurement of the text, made when asked.
  bool canSDF = true;

  // The bare mesh of the active path, then the pass chain; subclasses compose their mesh from these.
  virtual void OnSDFPopulateMesh(VertexHelper& vh);
  virtual void TextOnPopulateMesh(VertexHelper& vh);
  virtual void OnAdvPopulateMesh(VertexHelper& vh);
  void OnRevertMesh(VertexHelper& vh);
  void OnTailCutPopulateMesh(VertexHelper& vh);
  void OnWrapTailCutPopulateMesh(VertexHelper& vh);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  void UpdateSDFText(const std::string& value);
  // What the mesh shows: the text, or what a subclass made of it for this rebuild.
  const std::string& drawnText() const { return drawing_ ? *drawing_ : text(); }
  // Builds the mesh of `shown` in place of the text: the bare mesh, `between`, then the pass chain.
  void PopulateShown(VertexHelper& vh, const std::string& shown, const std::function<void()>& between);
  // Which quad of the bare mesh of `shown` draws each of its UTF-16 units. The toolkit draws one quad
  // for each; on the distance-field path the colour tags draw none, and the outline and shadow copies
  // of every quad come before the glyphs.
  class QuadIndex {
   public:
    int operator()(int index) const;  // The quad of a unit; a unit that draws none, the next one's.

   private:
    friend class TText;
    std::vector<int> kept_;  // The units that draw, in order; empty when every unit does.
    int first_ = 0;
  };
  QuadIndex QuadsOf(const std::string& shown, std::size_t quads) const;
  // The preferred width or height of `shown` in place of the text, on the path that the text takes.
  float PreferredOf(const std::string& shown, bool width) const;

 private:
  void LayOutDots(std::vector<UIVertex>& dots);
  void AddLineToStream(std::vector<UIVertex>& stream, float top, float minX, float maxX, const Color& color,
                       float heightDelta);
  void PopulateToolkit(VertexHelper& vh);
  void FollowPath(bool wasActive);
  const Vector2& MeasureSDF(const std::string& shown) const;

  Ref<SDFFont> sdfFont_;
  bool forceDynamic_ = false;
  bool woken_ = false;
  // What sdfPerSize was measured for.
  struct Measured {
    const SDFFont* font = nullptr;
    std::string text;
    int fontSize = 0;
    float lineSpace = 0, width = 0;
    bool hWrap = false;
  };
  mutable Measured measured_;
  TextGenerator dotsGenerator_;
  const std::string* drawing_ = nullptr;  // The dots of the tail cuts, apart from the text's own layout.
};

}  // namespace wolf
