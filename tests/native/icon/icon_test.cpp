// The program icon: the generator reproduces the committed file, and the
// committed file is a well-formed 32 x 32, 16-colour icon with the intended
// palette, shape and picture.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const int kSide = 32;
const size_t kFileBytes = 766;
const size_t kImageOffset = 22;
const size_t kPaletteOffset = kImageOffset + 40;
const size_t kXorOffset = kPaletteOffset + 16 * 4;
const size_t kAndOffset = kXorOffset + 32 * 16;

std::vector<unsigned char> ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

bool Exists(const std::string &path) {
    return std::ifstream(path).good();
}

// Exit status of mkicon run with the given arguments (already quoted).
int RunMkicon(const std::string &args) {
    std::string command = std::string("'") + MKICON_PATH + "' " + args + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned Le16(const std::vector<unsigned char> &b, size_t at) {
    return b[at] | b[at + 1] << 8;
}

unsigned long Le32(const std::vector<unsigned char> &b, size_t at) {
    return Le16(b, at) | (unsigned long)Le16(b, at + 2) << 16;
}

// The committed icon, with its pixels addressed from the top left corner.
class IconFile : public ::testing::Test {
  protected:
    void SetUp() override {
        bytes = ReadBytes(ICON_PATH);
        ASSERT_EQ(bytes.size(), kFileBytes) << ICON_PATH;
    }

    // Both bitmaps are stored bottom row first.
    int Colour(int x, int y) const {
        unsigned char pair = bytes[kXorOffset + (kSide - 1 - y) * 16 + x / 2];
        return x % 2 == 0 ? pair >> 4 : pair & 0x0f;
    }

    bool Transparent(int x, int y) const {
        unsigned char bits = bytes[kAndOffset + (kSide - 1 - y) * 4 + x / 8];
        return (bits >> (7 - x % 8) & 1) != 0;
    }

    bool OpaqueAt(int x, int y) const {
        return x >= 0 && x < kSide && y >= 0 && y < kSide && !Transparent(x, y);
    }

    // An opaque pixel beside a transparent one or the edge of the image.
    bool OnOutline(int x, int y) const {
        return OpaqueAt(x, y) && (!OpaqueAt(x - 1, y) || !OpaqueAt(x + 1, y) ||
                                  !OpaqueAt(x, y - 1) || !OpaqueAt(x, y + 1));
    }

    std::vector<unsigned char> bytes;
};

enum { BLACK = 0, RED = 9, YELLOW_GREEN = 10 };

TEST(IconGenerator, WritesTheCommittedIcon) {
    std::string out = std::string(OUTPUT_DIR) + "/generated.ico";
    std::remove(out.c_str());
    ASSERT_EQ(RunMkicon("'" + out + "'"), 0);
    std::vector<unsigned char> committed = ReadBytes(ICON_PATH);
    ASSERT_EQ(committed.size(), kFileBytes);
    EXPECT_TRUE(ReadBytes(out) == committed)
        << "app/res/diskmeter.ico differs from what mkicon writes; after a change of the "
           "picture, build the regenerate-icon target";
}

TEST(IconGenerator, RejectsABadCommandLine) {
    EXPECT_EQ(RunMkicon(""), 2);
    std::string a = std::string(OUTPUT_DIR) + "/a.ico", b = std::string(OUTPUT_DIR) + "/b.ico";
    EXPECT_EQ(RunMkicon("'" + a + "' '" + b + "'"), 2);
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
}

TEST(IconGenerator, FailsOnAnUnwritablePath) {
    std::string out = std::string(OUTPUT_DIR) + "/no-such-directory/icon.ico";
    EXPECT_EQ(RunMkicon("'" + out + "'"), 1);
    EXPECT_FALSE(Exists(out));
}

TEST_F(IconFile, DirectoryAndHeaderDescribeOne32x32ImageIn16Colours) {
    EXPECT_EQ(Le16(bytes, 0), 0u); // reserved
    EXPECT_EQ(Le16(bytes, 2), 1u); // an icon, not a cursor
    EXPECT_EQ(Le16(bytes, 4), 1u); // one image

    EXPECT_EQ(bytes[6], 32);        // width
    EXPECT_EQ(bytes[7], 32);        // height
    EXPECT_EQ(bytes[8], 16);        // colours
    EXPECT_EQ(bytes[9], 0);         // reserved
    EXPECT_EQ(Le16(bytes, 10), 1u); // planes
    EXPECT_EQ(Le16(bytes, 12), 4u); // bits per pixel
    EXPECT_EQ(Le32(bytes, 14), 744ul);
    EXPECT_EQ(Le32(bytes, 18), kImageOffset);
    EXPECT_EQ(kImageOffset + Le32(bytes, 14), bytes.size());

    EXPECT_EQ(Le32(bytes, kImageOffset), 40ul);     // BITMAPINFOHEADER
    EXPECT_EQ(Le32(bytes, kImageOffset + 4), 32ul); // width
    EXPECT_EQ(Le32(bytes, kImageOffset + 8), 64ul); // colour bitmap and mask
    EXPECT_EQ(Le16(bytes, kImageOffset + 12), 1u);  // planes
    EXPECT_EQ(Le16(bytes, kImageOffset + 14), 4u);  // bits per pixel
    EXPECT_EQ(Le32(bytes, kImageOffset + 16), 0ul); // uncompressed
    EXPECT_EQ(Le32(bytes, kImageOffset + 32), 0ul); // all 16 palette entries used
}

TEST_F(IconFile, PaletteIsTheWindowsOneWithYellowGreenAt10) {
    static const unsigned char rgb[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {204, 255, 0}, {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    for (int i = 0; i < 16; i++) {
        const unsigned char *quad = &bytes[kPaletteOffset + 4 * i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(quad[0], rgb[i][2]); // blue
        EXPECT_EQ(quad[1], rgb[i][1]); // green
        EXPECT_EQ(quad[2], rgb[i][0]); // red
        EXPECT_EQ(quad[3], 0);
    }
}

// The opaque area is the square with its four corners cut off along
// diagonals: in every row one run of opaque pixels, as wide as the image in
// the middle rows, narrowing by one pixel at each end per row towards the
// top and bottom edges.
TEST_F(IconFile, OpaqueAreaIsASquareWithCornersCutDiagonally) {
    int cut = 0;
    while (cut < kSide && Transparent(cut, 0))
        cut++;
    ASSERT_GT(cut, 1);
    ASSERT_LT(cut, kSide / 2);
    for (int y = 0; y < kSide; y++) {
        int fromEdge = y < kSide / 2 ? y : kSide - 1 - y;
        int inset = cut > fromEdge ? cut - fromEdge : 0;
        for (int x = 0; x < kSide; x++) {
            int fromSide = x < kSide / 2 ? x : kSide - 1 - x;
            EXPECT_EQ(Transparent(x, y), fromSide < inset) << "x " << x << ", y " << y;
        }
    }
    EXPECT_TRUE(Transparent(0, 0) && Transparent(31, 0) && Transparent(0, 31) &&
                Transparent(31, 31));
    EXPECT_FALSE(Transparent(15, 15) || Transparent(16, 16));
}

TEST_F(IconFile, TransparentPixelsHaveColourZero) {
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
            if (Transparent(x, y)) {
                EXPECT_EQ(Colour(x, y), 0) << "x " << x << ", y " << y;
            }
}

TEST_F(IconFile, BlackOutlineAroundYellowGreenWithRedKept) {
    for (int y = 0; y < kSide; y++) {
        for (int x = 0; x < kSide; x++) {
            if (Transparent(x, y))
                continue;
            int c = Colour(x, y);
            EXPECT_TRUE(c == BLACK || c == RED || c == YELLOW_GREEN)
                << "colour " << c << " at x " << x << ", y " << y;
            if (OnOutline(x, y)) {
                EXPECT_EQ(c, BLACK) << "x " << x << ", y " << y;
                continue;
            }
            // Red keeps clear of the outline, so a band of yellow-green
            // (or shadow) separates them.
            bool besideOutline = false;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    besideOutline = besideOutline || OnOutline(x + dx, y + dy);
            if (besideOutline) {
                EXPECT_NE(c, RED) << "x " << x << ", y " << y;
            }
        }
    }
    // The middle of each side inside the outline shows the fill.
    EXPECT_EQ(Colour(1, 16), YELLOW_GREEN);
    EXPECT_EQ(Colour(30, 16), YELLOW_GREEN);
    EXPECT_EQ(Colour(16, 1), YELLOW_GREEN);
    EXPECT_EQ(Colour(16, 30), YELLOW_GREEN);
}

// The red character spans most of the square, and each red stroke casts a
// black shadow one pixel to the right and below.  An image stored top row
// first would put the shadow above the strokes.
TEST_F(IconFile, LargeRedCharacterWithShadowBelowRight) {
    int left = kSide, right = -1, top = kSide, bottom = -1;
    for (int y = 0; y < kSide; y++) {
        for (int x = 0; x < kSide; x++) {
            if (Transparent(x, y) || Colour(x, y) != RED)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            ASSERT_TRUE(OpaqueAt(x + 1, y + 1)) << "x " << x << ", y " << y;
            int below = Colour(x + 1, y + 1);
            EXPECT_TRUE(below == RED || below == BLACK) << "x " << x << ", y " << y;
        }
    }
    EXPECT_GE(right - left + 1, 24);
    EXPECT_GE(bottom - top + 1, 22);
}

} // namespace
