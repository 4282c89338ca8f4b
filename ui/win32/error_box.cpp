// SPDX-License-Identifier: MIT
#include "ui/win32/error_box.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/common/box_clipboard.h"
#include "ui/common/box_text.h"
#include "ui/win32/look.h"

namespace kessor {
namespace {

// The ids that the system's message boxes give their text and their icon.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;
// The icon's name for assistive technology.
constexpr wchar_t kIconName[] = L"Error";

// The box's measures in pixels at 96 pixels per inch, scaled to the
// screen's resolution: the margin around and between its parts, the OK
// button's size, and the width of the text on a narrow screen (elsewhere it
// may take half the screen's width).
constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kNarrowScreenTextWidth = 480;
constexpr int kDesignPixelsPerInch = 96;
// The dialog template's size in dialog units: any at all, since the box is
// sized and placed when it opens.
constexpr short kTemplateWidth = 100;
constexpr short kTemplateHeight = 50;

// The box's font and the text laid out in it.
class BoxFont final : public BoxTextLayout {
 public:
  explicit BoxFont(const LOGFONTW& font)
      : font_(CreateFontFrom(font)), dc_(CreateCompatibleDC(nullptr)), previous_(SelectObject(dc_, font_)) {
    TEXTMETRICW text{};
    GetTextMetricsW(dc_, &text);
    lineHeight_ = std::max<int>(text.tmHeight, 1);
  }
  ~BoxFont() override {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  BoxFont(const BoxFont&) = delete;
  BoxFont& operator=(const BoxFont&) = delete;

  HFONT Font() const { return font_; }
  int LineHeight() const { return lineHeight_; }

  // How far each of the text's first characters reaches on one line.
  std::vector<int> Ends(std::u16string_view text) const {
    std::vector<int> ends(text.size());
    if (text.empty()) return ends;
    SIZE extent{};
    GetTextExtentExPointW(dc_, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), 0,
                          nullptr, ends.data(), &extent);
    return ends;
  }

  std::vector<TextLine> Lines(std::u16string_view text, int width) const { return WrapLines(text, Ends(text), width); }

  // The text is measured from its start in pieces twice as long each time,
  // and only as far as the lines that fit the room reach: they are the same
  // lines whatever follows them, and measuring a text costs time in
  // proportion to its length (seconds for a full field's).
  std::size_t EndOfWhatFits(std::u16string_view text, Size room) const override {
    const auto fitting = static_cast<std::size_t>(std::max(room.Height / lineHeight_, 0));
    for (std::size_t measured = std::min(text.size(), kFirstMeasured);; measured = std::min(text.size(), 2 * measured)) {
      const std::vector<TextLine> lines = Lines(text.substr(0, measured), room.Width);
      if (lines.size() > fitting) return fitting == 0 ? 0 : lines[fitting - 1].End;
      if (measured == text.size()) return std::u16string_view::npos;
    }
  }

 private:
  static constexpr std::size_t kFirstMeasured = 4096;
  HFONT font_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int lineHeight_ = 1;
};

struct Box {
  Box(std::wstring report, std::wstring caption, HWND owner, const NONCLIENTMETRICSW& metrics)
      : Report(std::move(report)), Caption(std::move(caption)), Owner(owner), Metrics(metrics),
        Font(metrics.lfMessageFont) {}
  std::wstring Report;   // the whole report
  std::wstring Caption;
  HWND Owner = nullptr;
  NONCLIENTMETRICSW Metrics;  // read once for the box
  BoxFont Font;
  std::u16string Shown;  // what the box shows of the report
  std::vector<TextLine> Lines;
};

void CopyToClipboard(HWND window, const std::wstring& text) {
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
    if (auto* copy = static_cast<wchar_t*>(GlobalLock(memory))) {
      std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// Ctrl+C wherever the focus is in the box copies the caption and the whole
// report in the system's block.
LRESULT CALLBACK CopyKeyProc(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  if (message == WM_KEYDOWN && w == 'C' && GetKeyState(VK_CONTROL) < 0) {
    const auto* box = reinterpret_cast<const Box*>(data);
    CopyToClipboard(control, CopiedFromBox<wchar_t>(box->Caption, box->Report));
    return 0;
  }
  if (message == WM_CHAR && w == 3) return 0;  // the Ctrl+C character
  return DefSubclassProc(control, message, w, l);
}

// The box's measures at the resolution of the screen it is on.
struct Measures {
  int Margin, Icon, ButtonWidth, ButtonHeight, NarrowScreenTextWidth;
};

Measures MeasuresOf(HWND dialog) {
  HDC dc = GetDC(dialog);
  const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(dialog, dc);
  const auto scaled = [pixelsPerInch](int pixels) { return MulDiv(pixels, pixelsPerInch, kDesignPixelsPerInch); };
  return {scaled(kMargin), GetSystemMetrics(SM_CXICON), scaled(kButtonWidth), scaled(kButtonHeight),
          scaled(kNarrowScreenTextWidth)};
}

// The work area of the screen that `window` is on.
RECT WorkAreaOf(HWND window) {
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &screen);
  return screen.rcWork;
}

// How much wider and higher the frame makes the box than its client area.
Size FrameOf(HWND dialog) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  return {static_cast<int>(frame.right - frame.left), static_cast<int>(frame.bottom - frame.top)};
}

// What the box shows of the report within `room`, wrapped into lines; the
// size the lines take.
Size FitText(Box& box, Size room) {
  const std::u16string report(box.Report.begin(), box.Report.end());
  box.Shown = ShownInBox(report, box.Font, room);
  box.Lines = box.Font.Lines(box.Shown, room.Width);
  int width = 0;
  const std::vector<int> ends = box.Font.Ends(box.Shown);
  for (const TextLine& line : box.Lines) {
    if (line.End > line.Start)
      width = std::max(width, ends[line.End - 1] - (line.Start == 0 ? 0 : ends[line.Start - 1]));
  }
  return {width, static_cast<int>(box.Lines.size()) * box.Font.LineHeight()};
}

// The width the caption bar needs to show the caption whole, with its
// buttons and margins.
int CaptionBarWidth(const Box& box, const Measures& measures) {
  HFONT font = CreateFontFrom(box.Metrics.lfCaptionFont);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE caption{};
  GetTextExtentPoint32W(screen, box.Caption.c_str(), static_cast<int>(box.Caption.size()), &caption);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return caption.cx + 2 * GetSystemMetrics(SM_CXSIZE) + 2 * measures.Margin;
}

// Centred on the owner, moved into the work area where it would stand out.
void PlaceBox(HWND dialog, const Box& box, const RECT& work, Size size) {
  RECT over = work;
  if (box.Owner != nullptr && IsWindowVisible(box.Owner) && !IsIconic(box.Owner)) GetWindowRect(box.Owner, &over);
  int left = (over.left + over.right - size.Width) / 2, top = (over.top + over.bottom - size.Height) / 2;
  left = std::max<int>(work.left, std::min<int>(left, work.right - size.Width));
  top = std::max<int>(work.top, std::min<int>(top, work.bottom - size.Height));
  SetWindowPos(dialog, nullptr, left, top, size.Width, size.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box laid out on the screen its owner is on: the icon at the top left,
// the text beside it, the OK button centred below, all within the screen's
// work area, the frame included.
void LayOut(HWND dialog, Box& box) {
  const RECT work = WorkAreaOf(box.Owner != nullptr ? box.Owner : dialog);
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  const Measures m = MeasuresOf(dialog);
  const Size frame = FrameOf(dialog);

  // The text is at most half the screen wide, or the narrow screen's width;
  // below it the button row, beside it the icon.
  const int widest = std::max(
      std::min(std::max(workWidth / 2, m.NarrowScreenTextWidth), workWidth - frame.Width - 3 * m.Margin - m.Icon), 1);
  const int highest = std::max(workHeight - frame.Height - 3 * m.Margin - m.ButtonHeight, box.Font.LineHeight());
  const Size text = FitText(box, {widest, highest});

  const int clientWidth =
      std::min(std::max({3 * m.Margin + m.Icon + text.Width, m.ButtonWidth + 2 * m.Margin, CaptionBarWidth(box, m)}),
               workWidth - frame.Width);
  const int body = std::max<int>(m.Icon, text.Height);
  const int clientHeight = 3 * m.Margin + body + m.ButtonHeight;

  SetWindowTextW(dialog, box.Caption.c_str());
  SetWindowPos(GetDlgItem(dialog, kIconId), nullptr, m.Margin, m.Margin, m.Icon, m.Icon,
               SWP_NOZORDER | SWP_NOACTIVATE);
  HWND shown = GetDlgItem(dialog, kTextId);
  SetWindowTextW(shown, reinterpret_cast<const wchar_t*>(box.Shown.c_str()));
  SetWindowPos(shown, nullptr, 2 * m.Margin + m.Icon, m.Margin + (body - text.Height) / 2, text.Width, text.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, (clientWidth - m.ButtonWidth) / 2, 2 * m.Margin + body,
               m.ButtonWidth, m.ButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  PlaceBox(dialog, box, work, {clientWidth + frame.Width, clientHeight + frame.Height});
}

void DrawBoxText(const Box& box, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  PaintFace(dc, item.rcItem);
  HGDIOBJ previous = SelectObject(dc, box.Font.Font());
  int top = item.rcItem.top;
  for (const TextLine& line : box.Lines) {
    ExtTextOutW(dc, item.rcItem.left, top, ETO_CLIPPED, &item.rcItem,
                reinterpret_cast<const wchar_t*>(box.Shown.data() + line.Start), static_cast<UINT>(line.End - line.Start),
                nullptr);
    top += box.Font.LineHeight();
  }
  SelectObject(dc, previous);
}

HWND CreateChild(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id) {
  return CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// The icon, the text and the OK button, which takes the focus.
void CreateParts(HWND dialog, Box& box) {
  HWND icon = CreateChild(dialog, L"STATIC", L"", SS_ICON, kIconId);
  SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_HAND)), 0);
  // An icon static takes a text given to it as the name of an icon to load:
  // its name is given to the window itself, where assistive technology reads
  // it, past the static's own handling.
  DefWindowProcW(icon, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kIconName));
  HWND text = CreateChild(dialog, L"STATIC", L"", SS_OWNERDRAW | SS_NOPREFIX, kTextId);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(box.Font.Font()), FALSE);
  HWND ok = CreateChild(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(box.Font.Font()), FALSE);
  SetWindowSubclass(ok, CopyKeyProc, 0, reinterpret_cast<DWORD_PTR>(&box));
  SetFocus(ok);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      box = reinterpret_cast<Box*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(box));
      CreateParts(dialog, *box);
      LayOut(dialog, *box);
      // What the system's message box does as it opens: its sound, and the
      // alert that screen readers announce.
      MessageBeep(MB_ICONHAND);
      NotifyWinEvent(EVENT_SYSTEM_ALERT, dialog, OBJID_WINDOW, CHILDID_SELF);
      return FALSE;  // the focus is set
    case WM_DRAWITEM:
      if (box != nullptr && w == kTextId) {
        DrawBoxText(*box, *reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK || LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// An empty dialog template: the box's frame, its controls made when it opens.
std::vector<WORD> Template() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
  dialog->cx = kTemplateWidth;
  dialog->cy = kTemplateHeight;
  // No menu, the standard class, an empty title: three zero words.
  return words;
}

void ShowErrorBox(const std::wstring& report, const std::wstring& caption, HWND owner) {
  Box box(report, caption, owner, NonClientMetrics());
  std::vector<WORD> dialog = Template();
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(dialog.data()), owner, BoxProc,
                          reinterpret_cast<LPARAM>(&box));
}

}  // namespace

void ShowException(const std::wstring& report, const std::wstring& caption, HWND owner) {
  // The window holding the mouse capture ends what it was doing (a drag, a
  // pressed button) and lets go of the mouse; a window that keeps it anyway
  // loses it here.
  if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
  if (GetCapture() != nullptr) ReleaseCapture();
  HWND active = GetActiveWindow();
  ShowErrorBox(report, caption, owner);
  // The window that was active before gets the focus back, also where the
  // window system does not hand it back by itself.
  if (active != nullptr && IsWindow(active) && IsWindowVisible(active) && GetActiveWindow() != active)
    SetActiveWindow(active);
}

}  // namespace kessor
