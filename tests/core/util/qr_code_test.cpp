#include "core/util/qr_code_tool.h"
#include "engine/base/error.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace wolf::test {
namespace {

using QrCodeTest = EngineTest;

constexpr Color32 kDark{0, 0, 0, 255};

// What zbarimg reads from the texture, saved as PNG.
std::string ReadBack(const TempFolder& temp, const Texture& texture, const std::string& name) {
  QRCodeTool::SaveToPath(texture, temp / name);
  ProcessResult result = Process({"zbarimg", "--quiet", "--raw", (temp / name).string()}).Wait();
  if (result.exitCode != 0) return "(unread: " + result.err + ")";
  while (result.out.ends_with('\n')) result.out.pop_back();
  return result.out;
}

// Every kind of code reads back, square or not, wider or taller.
TEST_F(QrCodeTest, ZbarReadsEveryKindOfImageWhateverItsSize) {
  const std::string texts[] = {"https://example.org/pack?id=42", "狼群 hunts 🐺", std::string(300, 'W')};
  const std::pair<int, int> sizes[] = {{300, 300}, {300, 200}, {200, 300}, {401, 257}, {260, 520}};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto plain = QRCodeTool::CreateQRCode(text);
    EXPECT_EQ(plain->width(), 200);
    EXPECT_EQ(plain, QRCodeTool::tex_Result);
    EXPECT_EQ(QRCodeTool::tex_Encoded->width(), 256);
    EXPECT_EQ(ReadBack(temp, *plain, "plain.png"), text);

    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(fmt::format("{} x {}", width, height));
      const auto sized = QRCodeTool::CreateQRCode(text, width, height);
      EXPECT_EQ(sized->width(), width);
      EXPECT_EQ(sized->height(), height);
      EXPECT_EQ(ReadBack(temp, *sized, "sized.png"), text);

      const auto encoded = Make<Texture>(QRCodeTool::Encode(text, width, height));
      EXPECT_EQ(ReadBack(temp, *encoded, "encoded.png"), text);

      const auto background = Make<Texture>(Bitmap(width + 100, height + 60, Color32{200, 180, 90, 255}));
      const auto stamped = QRCodeTool::CreateTex(text, *background, 60, 20, width, height);
      EXPECT_EQ(stamped->width(), width + 100);
      EXPECT_EQ(ReadBack(temp, *stamped, "stamped.png"), text);
      EXPECT_EQ(background->bitmap().Get(50, 10), (Color32{200, 180, 90, 255}));  // The original stays.
    }
  }
}

TEST_F(QrCodeTest, DrawingStaysInsideTheImage) {
  // Stamped past the corner: what falls outside is left out, the rest of the image kept.
  const auto background = Make<Texture>(Bitmap(100, 100, Color32{9, 9, 9, 255}));
  const auto stamped = QRCodeTool::CreateTex("corner", *background, 70, -20, 60, 60);
  EXPECT_EQ(stamped->bitmap().Get(10, 90), (Color32{9, 9, 9, 255}));
  EXPECT_NE(stamped->bitmap().Get(75, 5), (Color32{9, 9, 9, 255}));

  // A requested size below the code's own gives the code's size; a wide one keeps every pixel inside.
  const auto tiny = QRCodeTool::CreateQRCode("x", 1, 1);
  EXPECT_EQ(tiny->width(), 23);  // 21 modules and a margin of one.
  const auto wide = QRCodeTool::CreateQRCode("x", 90, 30);
  EXPECT_EQ(wide->width(), 90);
  EXPECT_EQ(wide->height(), 30);

  // An empty text gives an image without a code.
  const auto empty = QRCodeTool::CreateQRCode("");
  EXPECT_EQ(empty->width(), 200);
  for (const Color32 pixel : empty->bitmap().pixels()) ASSERT_NE(pixel, kDark);

  EXPECT_THROW(QRCodeTool::CreateQRCode("x", 0, 10), Error);
  EXPECT_THROW(QRCodeTool::Encode(std::string(3000, 'x'), 256, 256), Error);
}

TEST_F(QrCodeTest, ScriptsMakeAndSaveCodes) {
  Lua(fmt::format(R"lua(
    local texture = QRCodeTool.CreateQRCode("from a script", 120, 120)
    QRCodeTool.SaveToPath(texture, "{}")
  )lua",
                  (temp / "script.png").string()));
  EXPECT_TRUE(std::filesystem::exists(temp / "script.png"));
}

}  // namespace
}  // namespace wolf::test
