/*
 * Copies a texture over a whole target by drawing one quad, either plainly or through the passes
 * of a material. Blit binds the target, opens a view with an identity matrix, hands the source
 * over in a property sheet and lets DrawQuad prepare and draw each pass. It changes the bound
 * target, so it ends by binding the active one again.
 */
#include "engine/render/graphics.h"

#include "engine/host/application.h"
#include "engine/render/draw.h"
#include "engine/types/type_builder.h"

namespace wolf {

namespace {

const RegisterTypes<Graphics> kTypes{TypeGroup::kEngine};

// A null material draws with the shader and the override values alone. When Prepare returns false,
// the pass is skipped without an error.
void DrawQuad(Material* material, Shader* shader, int pass, std::uint64_t keywords,
              const PropertySheet& override) {
  const draw::Call call{.material = material, .pass = pass, .override = &override};
  if (draw::Prepare(call, shader, keywords)) draw::DrawMesh(draw::Quad(), 0);
}

Shader* CopyShader() {
  static Ref<Shader> shader;
  return draw::BuiltInShader(
      shader, "copy",
      "VARYING vec2 uv;\n#vertex\nvoid main() { uv = a_uv0; gl_Position = vec4(a_position.xy, 0.0, 1.0); }\n"
      "#fragment\nuniform sampler2D _MainTex;\nvoid main() { wp_FragColor = texture(_MainTex, uv); }\n");
}

}  // namespace

void Graphics::Describe(TypeBuilder<Graphics>& type) {
  type.Function("Blit",
                [](Texture* source, RenderTexture* destination, Material* material, std::optional<int> pass) {
                  // A pass left out by the script becomes -1, which draws every pass.
                  Blit(source, destination, material, pass.value_or(-1));
                })
      .Function("Blit", [](Texture* source, RenderTexture* destination) { Blit(source, destination); });
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
  if (!gpu::Ready()) return;
  if (destination && destination == source) throw Error("Blit cannot draw a texture into itself");
  // With neither a destination nor an active target, this stays null and means the window, whose
  // size then comes from Screen.
  RenderTexture* target = destination ? destination : draw::activeTarget();
  gpu::BindTarget(target ? &target->target() : nullptr, Screen::width(), Screen::height());
  draw::BeginView({.viewProjection = Matrix4(1),
                   .width = target ? target->width() : Screen::width(),
                   .height = target ? target->height() : Screen::height(),
                   .withLightAndFog = false});
  PropertySheet override;
  override.SetTexture(Shader::PropertyToID("_MainTex"), source);
  Shader* shader = material && material->shader() ? material->shader()->Resolve() : nullptr;
  // A material whose shader is missing or resolves to null falls back to the plain copy.
  if (!material || !shader) {
    DrawQuad(nullptr, CopyShader(), 0, 0, override);
  } else {
    const std::uint64_t keywords = material->keywordMask(*shader);
    if (pass >= 0) {
      DrawQuad(material, shader, pass, keywords, override);
    } else {
      for (int each = 0; each < shader->passCount(); ++each)
        DrawQuad(material, shader, each, keywords, override);
    }
  }
  draw::BindActive();
}

const Graphics::Stats& Graphics::lastFrame() { return draw::stats(); }

}  // namespace wolf
