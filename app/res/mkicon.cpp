// mkicon: writes the program icon, app/res/diskmeter.ico.
//
//     mkicon OUTPUT.ico
//
// The icon holds one image of 32 x 32 pixels in 16 colours (4 bits per
// pixel, one plane): a BITMAPINFOHEADER whose height counts the colour
// bitmap and the mask together, the palette, the colour bitmap and the
// transparency mask, both stored bottom row first.  A 6-byte ICONDIR and one
// 16-byte ICONDIRENTRY come before it.  Exit status: 0 when the file is
// written, 1 when it cannot be, 2 on a wrong command line.
#include <cstdio>

enum {
    ICON_SIDE = 32,
    ICON_COLOURS = 16,
    HEADER_BYTES = 40,
    PALETTE_BYTES = ICON_COLOURS * 4,
    XOR_ROW_BYTES = ICON_SIDE * 4 / 8, // 16: already a multiple of 4
    AND_ROW_BYTES = ICON_SIDE / 8,     // 4: already a multiple of 4
    XOR_BYTES = XOR_ROW_BYTES * ICON_SIDE,
    AND_BYTES = AND_ROW_BYTES * ICON_SIDE,
    IMAGE_BYTES = HEADER_BYTES + PALETTE_BYTES + XOR_BYTES + AND_BYTES, // 744
    DIR_BYTES = 6 + 16,
    FILE_BYTES = DIR_BYTES + IMAGE_BYTES // 766
};

// The picture, top row first, one character per pixel:
//   '.' transparent   'k' black   'g' yellow-green   'r' red
// A black-edged square with cut corners bearing the kanji 試 in red, each
// red stroke shadowed in black one pixel to the right and below.
// clang-format off
static const char kPicture[ICON_SIDE][ICON_SIDE + 1] = {
    "......kkkkkkkkkkkkkkkkkkkk......",
    ".....kggggggggggggggggggggk.....",
    "....kggggggggggggggggggggggk....",
    "...kgggrrgggggggggggrrggggggk...",
    "..kgggggrrggggggggggrrkgrrgggk..",
    ".kgggggggkkggggggggggrrggrrgggk.",
    "kggggggggggggggggggggrrkggrrgggk",
    "kggrrrrrrrrrrggggggggrrkgggkkggk",
    "kggrrrrrrrrrrkgggggggrrkgggggggk",
    "kgggkkkkkkkkkkgrrrrrrrrrrrrrrggk",
    "kggggggggggggggrrrrrrrrrrrrrrkgk",
    "kgggrrrrrrrrggggkkkkkkrrkkkkkkgk",
    "kgggrrrrrrrrkgggggggggrrkggggggk",
    "kggggkkkkkkkkggggggggggrrggggggk",
    "kgggggggggggggggrrrrrggrrkgggggk",
    "kgggrrrrrrrrggggrrrrrkgrrkgggggk",
    "kgggrrrrrrrrkggggrrkkkgrrkgggggk",
    "kggggkkkkkkkkggggrrkggggrrgggggk",
    "kggggggggggggggggrrkggggrrkggggk",
    "kgggrrrrrrrrgggggrrkggggrrkggggk",
    "kgggrrrrrrrrkggggrrkggggrrkggggk",
    "kgggrrkkkkrrkggggrrkgggggrrggggk",
    "kgggrrkgggrrkggrrrrrrrgggrrkgggk",
    "kgggrrkgggrrkggrrrrrrrkggrrkgrgk",
    "kgggrrkgggrrkgggkkkkkkkggrrkrgkk",
    "kgggrrrrrrrrkgggggggggggggrrrkgk",
    ".kggrrrrrrrrkgggggggggggggrrkkk.",
    "..kggkkkkkkkkggggggggggggggkkk..",
    "...kggggggggggggggggggggggggk...",
    "....kggggggggggggggggggggggk....",
    ".....kggggggggggggggggggggk.....",
    "......kkkkkkkkkkkkkkkkkkkk......",
};
// clang-format on

// The 16-colour Windows palette as red, green, blue; entry 10 holds the
// yellow-green of the picture in place of the usual bright green.
// clang-format off
static const unsigned char kPalette[ICON_COLOURS][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   //  0 to  3
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, //  4 to  7
    {128, 128, 128}, {255, 0, 0},   {204, 255, 0}, {255, 255, 0},   //  8 to 11
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}, // 12 to 15
};
// clang-format on

enum { PAL_BLACK = 0, PAL_RED = 9, PAL_YELLOW_GREEN = 10 };

static unsigned char *Put16(unsigned char *p, unsigned v) {
    p[0] = (unsigned char)(v & 0xff);
    p[1] = (unsigned char)(v >> 8 & 0xff);
    return p + 2;
}

static unsigned char *Put32(unsigned char *p, unsigned long v) {
    p = Put16(p, (unsigned)(v & 0xffff));
    return Put16(p, (unsigned)(v >> 16 & 0xffff));
}

// Palette index of picture character c, or -1 for a character the picture
// must not hold.  Transparent pixels have the colour index 0.
static int PixelIndex(char c) {
    switch (c) {
    case '.': return PAL_BLACK;
    case 'k': return PAL_BLACK;
    case 'g': return PAL_YELLOW_GREEN;
    case 'r': return PAL_RED;
    }
    return -1;
}

// Fills ico[FILE_BYTES]; returns 0 if the picture holds a bad character.
static int BuildIcon(unsigned char *ico) {
    unsigned char *p = ico;
    p = Put16(p, 0); // ICONDIR: reserved, type 1 (icon), one image
    p = Put16(p, 1);
    p = Put16(p, 1);
    *p++ = ICON_SIDE; // ICONDIRENTRY: width, height, colours, reserved
    *p++ = ICON_SIDE;
    *p++ = ICON_COLOURS;
    *p++ = 0;
    p = Put16(p, 1); // planes
    p = Put16(p, 4); // bits per pixel
    p = Put32(p, IMAGE_BYTES);
    p = Put32(p, DIR_BYTES);

    p = Put32(p, HEADER_BYTES); // BITMAPINFOHEADER
    p = Put32(p, ICON_SIDE);
    p = Put32(p, 2 * ICON_SIDE); // colour bitmap and mask
    p = Put16(p, 1);
    p = Put16(p, 4);
    p = Put32(p, 0); // BI_RGB
    p = Put32(p, XOR_BYTES + AND_BYTES);
    for (int i = 0; i < 4; i++) // resolution, colours used and important
        p = Put32(p, 0);

    for (int i = 0; i < ICON_COLOURS; i++) { // RGBQUAD: blue, green, red, 0
        *p++ = kPalette[i][2];
        *p++ = kPalette[i][1];
        *p++ = kPalette[i][0];
        *p++ = 0;
    }

    unsigned char *xorBits = p;
    unsigned char *andBits = p + XOR_BYTES;
    for (int i = 0; i < XOR_BYTES + AND_BYTES; i++)
        p[i] = 0;
    for (int y = 0; y < ICON_SIDE; y++) {
        int row = ICON_SIDE - 1 - y; // bottom row first
        for (int x = 0; x < ICON_SIDE; x++) {
            char c = kPicture[y][x];
            int index = PixelIndex(c);
            if (index < 0) {
                std::fprintf(stderr, "mkicon: bad pixel 0x%02x at row %d, column %d\n",
                             (unsigned char)c, y, x);
                return 0;
            }
            xorBits[row * XOR_ROW_BYTES + x / 2] |=
                (unsigned char)(x % 2 == 0 ? index << 4 : index);
            if (c == '.')
                andBits[row * AND_ROW_BYTES + x / 8] |= (unsigned char)(0x80 >> x % 8);
        }
    }
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkicon OUTPUT.ico\n");
        return 2;
    }
    static unsigned char ico[FILE_BYTES];
    if (!BuildIcon(ico))
        return 1;
    const char *path = argv[1];
    std::FILE *f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return 1;
    }
    int written = std::fwrite(ico, 1, FILE_BYTES, f) == FILE_BYTES;
    if (std::fclose(f) != 0 || !written) {
        std::perror(path);
        return 1;
    }
    return 0;
}
