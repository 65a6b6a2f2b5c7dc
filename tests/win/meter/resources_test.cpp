// The program's resources, read back from the modules that carry them: the
// test program, which links the same resource script, and diskmeter.exe.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/res/resource.h"
#include "commit.h" // made by the build, as the resources' own
#include "tests/win/message_names.h"

namespace {

const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The module of the program under test, mapped as data, or this program;
// and its file.
struct Module {
    const char *what;
    HMODULE (*open)();
    std::string (*file)();
};

void PrintTo(const Module &m, std::ostream *os) {
    *os << m.what;
}

HMODULE ThisProgram() {
    return GetModuleHandleA(nullptr);
}

std::string ThisProgramFile() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, n < sizeof path ? n : 0);
}

std::string TheProgramFile() {
    // The build's path, as Wine's drive Z: shows the host's root.
    std::string path = std::string("Z:") + DISKMETER_EXE;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

HMODULE TheProgram() {
    static HMODULE exe =
        LoadLibraryExA(TheProgramFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return exe;
}

class Resources : public ::testing::TestWithParam<Module> {
  protected:
    void SetUp() override {
        module = GetParam().open();
        ASSERT_NE(module, nullptr);
    }

    // The bytes of one resource in Japanese; empty when it is missing.
    std::string Bytes(LPCSTR type, LPCSTR name) const {
        HRSRC res = FindResourceExA(module, type, name, kJapanese);
        if (res == nullptr)
            return std::string();
        const char *data = static_cast<const char *>(LockResource(LoadResource(module, res)));
        return std::string(data, SizeofResource(module, res));
    }

    HMODULE module = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Modules, Resources,
                         ::testing::Values(Module{"TestProgram", ThisProgram, ThisProgramFile},
                                           Module{"Diskmeter", TheProgram, TheProgramFile}),
                         [](const ::testing::TestParamInfo<Module> &p) { return p.param.what; });

// ---- Which resources there are

std::string Id(LPCSTR name) {
    return IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
}

using Entry = std::pair<std::string, std::string>; // type, name
std::vector<std::pair<Entry, WORD>> found;

BOOL CALLBACK OnLanguage(HMODULE, LPCSTR type, LPCSTR name, WORD lang, LONG_PTR) {
    found.push_back({{Id(type), Id(name)}, lang});
    return TRUE;
}
BOOL CALLBACK OnName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR) {
    EnumResourceLanguagesA(module, type, name, OnLanguage, 0);
    return TRUE;
}
BOOL CALLBACK OnType(HMODULE module, LPSTR type, LONG_PTR) {
    EnumResourceNamesA(module, type, OnName, 0);
    return TRUE;
}

TEST_P(Resources, AreTheDialogTheIconTheManifestAndTheVersionAllInJapanese) {
    found.clear();
    EnumResourceTypesA(module, OnType, 0);
    std::set<std::pair<Entry, WORD>> got(found.begin(), found.end());
    const std::set<std::pair<Entry, WORD>> expected = {
        {{"5", "108"}, 1041},  // dialog
        {{"14", "100"}, 1041}, // icon group
        {{"3", "1"}, 1041},    // icon
        {{"24", "1"}, 1041},   // manifest
        {{"16", "1"}, 1041},   // version information
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(found.size(), expected.size());
}

// ---- Dialog template

struct Reader {
    const BYTE *p, *end;
    bool overrun = false;

    template <typename T> T Get() {
        T v{};
        if (p + sizeof v > end) {
            overrun = true;
            return v;
        }
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    // sz_Or_Ord: "#n" for an ordinal, else the UTF-16 text.
    std::wstring Text() {
        WORD first = Get<WORD>();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Get<WORD>());
        std::wstring s;
        for (WORD c = first; c != 0 && !overrun; c = Get<WORD>())
            s += static_cast<wchar_t>(c);
        return s;
    }
    void AlignDword(const BYTE *base) {
        while ((p - base) % 4 != 0)
            p++;
    }
};

// A class given as a system ordinal or by name, as its lower-case name.
std::wstring ClassName(const std::wstring &c) {
    const wchar_t *system[] = {L"button",  L"edit",      L"static",
                               L"listbox", L"scrollbar", L"combobox"};
    if (c.size() > 1 && c[0] == L'#') {
        int n = std::stoi(c.substr(1));
        return n >= 0x80 && n <= 0x85 ? system[n - 0x80] : c;
    }
    std::wstring lower = c;
    for (wchar_t &ch : lower)
        ch = static_cast<wchar_t>(towlower(ch));
    return lower;
}

struct Item {
    DWORD id;
    const wchar_t *cls;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const wchar_t *text;
};

const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kLabel = kChild | SS_CENTER | SS_CENTERIMAGE | SS_SUNKEN | WS_GROUP;
const DWORD kValue = kChild | SS_RIGHT | SS_CENTERIMAGE | SS_SUNKEN | WS_GROUP;
const DWORD kBar = kChild | WS_BORDER | PBS_SMOOTH;

// Columns of the rows, in dialog units: capacity text, bar, percentage.
const short kTextX = 28, kTextCx = 160;
const short kBarX = 188, kBarCx = 114;
const short kPercentX = 302, kPercentCx = 32;

const Item kItems[31] = {
    {1078, L"static", kChild | SS_LEFT | WS_GROUP, WS_EX_CLIENTEDGE, 6, 6, 332, 116, L""},
    {1089, L"static", kLabel, 0, 10, 10, 54, 13, L"表示選択"},
    {1653, L"combobox", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 64, 10, 78, 180,
     L""},
    {1090, L"static", kLabel, 0, 10, 28, 18, 12, L"ALL"},
    {1091, L"static", kValue, 0, kTextX, 28, kTextCx, 12, L""},
    {1458, L"msctls_progress32", kBar, 0, kBarX, 28, kBarCx, 12, L""},
    {1092, L"static", kValue, 0, kPercentX, 28, kPercentCx, 12, L""},
    {1093, L"static", kLabel, 0, 10, 46, 18, 12, L"A:"},
    {1094, L"static", kValue, 0, kTextX, 46, kTextCx, 12, L"123,456,789,012(123.999GB) "},
    {1459, L"msctls_progress32", kBar, 0, kBarX, 46, kBarCx, 12, L""},
    {1095, L"static", kValue, 0, kPercentX, 46, kPercentCx, 12, L"99.9% "},
    {1096, L"static", kLabel, 0, 10, 58, 18, 12, L"B:"},
    {1097, L"static", kValue, 0, kTextX, 58, kTextCx, 12, L""},
    {1460, L"msctls_progress32", kBar, 0, kBarX, 58, kBarCx, 12, L""},
    {1098, L"static", kValue, 0, kPercentX, 58, kPercentCx, 12, L""},
    {1099, L"static", kLabel, 0, 10, 70, 18, 12, L"C:"},
    {1100, L"static", kValue, 0, kTextX, 70, kTextCx, 12, L""},
    {1461, L"msctls_progress32", kBar, 0, kBarX, 70, kBarCx, 12, L""},
    {1101, L"static", kValue, 0, kPercentX, 70, kPercentCx, 12, L""},
    {1102, L"static", kLabel, 0, 10, 82, 18, 12, L"D:"},
    {1103, L"static", kValue, 0, kTextX, 82, kTextCx, 12, L""},
    {1462, L"msctls_progress32", kBar, 0, kBarX, 82, kBarCx, 12, L""},
    {1104, L"static", kValue, 0, kPercentX, 82, kPercentCx, 12, L""},
    {1105, L"static", kLabel, 0, 10, 94, 18, 12, L"E:"},
    {1106, L"static", kValue, 0, kTextX, 94, kTextCx, 12, L""},
    {1463, L"msctls_progress32", kBar, 0, kBarX, 94, kBarCx, 12, L""},
    {1107, L"static", kValue, 0, kPercentX, 94, kPercentCx, 12, L""},
    {1108, L"static", kLabel, 0, 10, 106, 18, 12, L"F:"},
    {1109, L"static", kValue, 0, kTextX, 106, kTextCx, 12, L""},
    {1464, L"msctls_progress32", kBar, 0, kBarX, 106, kBarCx, 12, L""},
    {1110, L"static", kValue, 0, kPercentX, 106, kPercentCx, 12, L""},
};

TEST_P(Resources, DialogTemplateIsTheMeterDialog) {
    std::string bytes = Bytes(RT_DIALOG, MAKEINTRESOURCEA(IDD_METER));
    ASSERT_FALSE(bytes.empty());
    const BYTE *base = reinterpret_cast<const BYTE *>(bytes.data());
    Reader r{base, base + bytes.size()};

    EXPECT_EQ(r.Get<WORD>(), 1);      // dlgVer
    EXPECT_EQ(r.Get<WORD>(), 0xFFFF); // extended template
    EXPECT_EQ(r.Get<DWORD>(), 0u);    // help id
    EXPECT_EQ(ExStyle(r.Get<DWORD>()),
              ExStyle(WS_EX_APPWINDOW | WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW));
    EXPECT_EQ((Style{r.Get<DWORD>(), StyleKind::Dialog}),
              (Style{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME |
                         DS_SETFONT,
                     StyleKind::Dialog}));
    const WORD count = r.Get<WORD>();
    EXPECT_EQ(count, 31);
    EXPECT_EQ(r.Get<short>(), 0);
    EXPECT_EQ(r.Get<short>(), 0);
    EXPECT_EQ(r.Get<short>(), 344);
    EXPECT_EQ(r.Get<short>(), 128);
    EXPECT_EQ(r.Text(), L""); // no menu
    EXPECT_EQ(r.Text(), L""); // the system's dialog class
    EXPECT_EQ(r.Text(), L"ディスク容量のメータ表示");
    EXPECT_EQ(r.Get<WORD>(), 8);   // points
    EXPECT_EQ(r.Get<WORD>(), 400); // weight
    EXPECT_EQ(r.Get<BYTE>(), 0);   // not italic
    EXPECT_EQ(r.Get<BYTE>(), SHIFTJIS_CHARSET);
    EXPECT_EQ(r.Text(), L"ＭＳ ゴシック");

    for (int i = 0; i < count && i < 31 && !r.overrun; i++) {
        const Item &e = kItems[i];
        r.AlignDword(base);
        EXPECT_EQ(r.Get<DWORD>(), 0u) << "help id of item " << i;
        EXPECT_EQ(ExStyle(r.Get<DWORD>()), ExStyle(e.exStyle)) << "item " << i;
        const StyleKind kind = StyleKindOfClass(e.cls);
        EXPECT_EQ((Style{r.Get<DWORD>(), kind}), (Style{e.style, kind})) << "item " << i;
        EXPECT_EQ(r.Get<short>(), e.x) << "item " << i;
        EXPECT_EQ(r.Get<short>(), e.y) << "item " << i;
        EXPECT_EQ(r.Get<short>(), e.cx) << "item " << i;
        EXPECT_EQ(r.Get<short>(), e.cy) << "item " << i;
        EXPECT_EQ(r.Get<DWORD>(), e.id) << "item " << i;
        EXPECT_EQ(ClassName(r.Text()), e.cls) << "item " << i;
        EXPECT_EQ(r.Text(), e.text) << "item " << i;
        EXPECT_EQ(r.Get<WORD>(), 0) << "creation data of item " << i;
    }
    EXPECT_FALSE(r.overrun);
    EXPECT_EQ(r.p, r.end) << "nothing after the last item";
}

// ---- Icon

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_P(Resources, IconGroupHoldsOneSixteenColourIconOf32Pixels) {
    std::string group = Bytes(RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_METER));
    ASSERT_EQ(group.size(), 6 + sizeof(GroupIconEntry));
    WORD head[3];
    std::memcpy(head, group.data(), sizeof head);
    EXPECT_EQ(head[0], 0); // reserved
    EXPECT_EQ(head[1], 1); // icons
    EXPECT_EQ(head[2], 1); // entries
    GroupIconEntry e;
    std::memcpy(&e, group.data() + 6, sizeof e);
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    EXPECT_EQ(e.colors, 16);
    EXPECT_EQ(e.planes, 1);
    EXPECT_EQ(e.bitCount, 4);
    EXPECT_EQ(e.bytes, 744u);
    EXPECT_EQ(e.id, 1);

    std::string icon = Bytes(RT_ICON, MAKEINTRESOURCEA(1));
    ASSERT_EQ(icon.size(), 744u);
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, icon.data(), sizeof bih);
    EXPECT_EQ(bih.biSize, 40u);
    EXPECT_EQ(bih.biWidth, 32);
    EXPECT_EQ(bih.biHeight, 64); // colour and mask
    EXPECT_EQ(bih.biPlanes, 1);
    EXPECT_EQ(bih.biBitCount, 4);
}

// ---- Manifest

// Attribute `attr` of the n-th (from 0) element `element`.
std::string Attr(const std::string &xml, const std::string &element, int n,
                 const std::string &attr) {
    size_t at = std::string::npos;
    for (int i = 0; i <= n; i++) {
        at = xml.find("<" + element + " ", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos)
            return "<missing element>";
    }
    std::string tag = xml.substr(at, xml.find('>', at) - at);
    size_t a = tag.find(" " + attr + "=\"");
    if (a == std::string::npos)
        return "<missing attribute>";
    a += attr.size() + 3;
    return tag.substr(a, tag.find('"', a) - a);
}

// The project's version as four numbers, missing ones 0; how many it names.
int VersionNumbers(unsigned n[4]) {
    n[0] = n[1] = n[2] = n[3] = 0;
    return sscanf(DISKMETER_VERSION, "%u.%u.%u.%u", &n[0], &n[1], &n[2], &n[3]);
}

// The version as the manifest gives it: "1.0.0" is "1.0.0.0".
std::string FourPartVersion() {
    unsigned n[4];
    VersionNumbers(n);
    char text[48];
    snprintf(text, sizeof text, "%u.%u.%u.%u", n[0], n[1], n[2], n[3]);
    return text;
}

TEST_P(Resources, ManifestAsksForVersion6OfTheCommonControls) {
    std::string xml = Bytes(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_FALSE(xml.empty());
    EXPECT_GT(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, xml.data(),
                                  static_cast<int>(xml.size()), nullptr, 0),
              0)
        << "valid UTF-8";
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);

    // The application's own identity comes first, the common controls' second.
    const struct {
        const char *element;
        int n;
        const char *attr;
        std::string value;
    } attrs[] = {
        {"assembly", 0, "xmlns", "urn:schemas-microsoft-com:asm.v1"},
        {"assembly", 0, "manifestVersion", "1.0"},
        {"assemblyIdentity", 0, "version", FourPartVersion()},
        {"assemblyIdentity", 0, "processorArchitecture", "X86"},
        {"assemblyIdentity", 0, "type", "win32"},
        {"assemblyIdentity", 0, "name", "diskmeter.meter"},
        {"assemblyIdentity", 1, "type", "win32"},
        {"assemblyIdentity", 1, "name", "Microsoft.Windows.Common-Controls"},
        {"assemblyIdentity", 1, "version", "6.0.0.0"},
        {"assemblyIdentity", 1, "processorArchitecture", "X86"},
        {"assemblyIdentity", 1, "language", "*"},
        {"assemblyIdentity", 1, "publicKeyToken", "6595b64144ccf1df"},
        {"assemblyIdentity", 2, "name", "<missing element>"},
    };
    for (const auto &a : attrs)
        EXPECT_EQ(Attr(xml, a.element, a.n, a.attr), a.value) << a.element << " " << a.n;

    EXPECT_NE(xml.find("<description>アプリケーションの説明</description>"), std::string::npos);

    // The second identity lies inside dependency/dependentAssembly.
    size_t dependency = xml.find("<dependency>");
    size_t dependent = xml.find("<dependentAssembly>");
    ASSERT_NE(dependency, std::string::npos);
    ASSERT_NE(dependent, std::string::npos);
    EXPECT_LT(dependency, dependent);
    EXPECT_LT(xml.find("<assemblyIdentity", dependent), xml.find("</dependentAssembly>"));
    EXPECT_LT(xml.find("</dependentAssembly>"), xml.find("</dependency>"));
    EXPECT_NE(xml.find("</assembly>"), std::string::npos);
}

std::wstring Wide(const std::string &s) {
    std::wstring w(s.size(), L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), &w[0],
                                static_cast<int>(w.size()));
    w.resize(n > 0 ? n : 0);
    return w;
}

// The manifest as Windows reads it when it starts the program: an activation
// context made from the module's manifest resource, and the settings it
// gives for the display's density.
TEST_P(Resources, ManifestDeclaresPerMonitorDpiAwareness) {
    const std::wstring file = Wide(GetParam().file());
    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = file.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    const struct {
        const wchar_t *space, *name, *value;
    } settings[] = {
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true"},
        // Windows takes the first value it knows: Windows 10 1607 does not
        // know PerMonitorV2, and ignores dpiAware once dpiAwareness is there.
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2, PerMonitor"},
    };
    for (const auto &s : settings) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        EXPECT_TRUE(QueryActCtxSettingsW(0, context, s.space, s.name, value, 64, &written))
            << "error " << GetLastError();
        EXPECT_EQ(std::wstring(value), s.value) << std::wstring(s.name);
    }
    ReleaseActCtx(context);
}

// ---- Version information

// A value of the version information, or null when there is none.
template <typename T>
const T *Query(const std::vector<BYTE> &info, const std::wstring &key, UINT *size) {
    void *value = nullptr;
    *size = 0;
    if (!VerQueryValueW(info.data(), key.c_str(), &value, size))
        return nullptr;
    return static_cast<const T *>(value);
}

TEST_P(Resources, VersionInformationNamesTheProgramItsVersionAndItsCopyright) {
    const std::wstring file = Wide(GetParam().file());
    DWORD ignored = 0;
    const DWORD bytes = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    ASSERT_GT(bytes, 0u);
    std::vector<BYTE> info(bytes);
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, bytes, info.data()));
    UINT size = 0;

    // One translation, Japanese in the code page of Japanese Windows, which
    // names the table of strings.
    const WORD *translation = Query<WORD>(info, L"\\VarFileInfo\\Translation", &size);
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(size, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0411);
    EXPECT_EQ(translation[1], 932);
    wchar_t table[32];
    swprintf(table, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

    const std::wstring version = Wide(DISKMETER_VERSION);
    const struct {
        const wchar_t *name;
        std::wstring value;
    } strings[] = {
        {L"Comments", L"git commit " + Wide(DISKMETER_COMMIT)},
        {L"FileDescription", L"ディスク容量のメータ表示"},
        {L"FileVersion", version},
        {L"InternalName", L"diskmeter.exe"},
        {L"LegalCopyright", L"Copyright (c) 2026 the diskmeter authors"},
        {L"OriginalFilename", L"diskmeter.exe"},
        {L"ProductName", L"diskmeter"},
        {L"ProductVersion", version},
    };
    for (const auto &s : strings) {
        const wchar_t *value = Query<wchar_t>(info, table + std::wstring(s.name), &size);
        EXPECT_EQ(value != nullptr ? std::wstring(value) : L"<missing>", s.value) << s.name;
    }

    // The fixed part: the same version as four numbers, a release build of
    // an application for 32-bit Windows.
    const VS_FIXEDFILEINFO *fixed = Query<VS_FIXEDFILEINFO>(info, L"\\", &size);
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(size, sizeof *fixed);
    unsigned n[4];
    ASSERT_GE(VersionNumbers(n), 1);
    const DWORD high = MAKELONG(n[1], n[0]), low = MAKELONG(n[3], n[2]);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileFlagsMask, static_cast<DWORD>(VS_FFI_FILEFLAGSMASK));
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, static_cast<DWORD>(VFT2_UNKNOWN));
}

} // namespace
