// SPDX-License-Identifier: MIT
#include "ui/win32/error_box.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "ui/common/box_text.h"

namespace kessor {
namespace {

constexpr int kTextId = 0xFFFF;  // the id a message box gives its text
constexpr int kIconId = 20;

// The box's font and the text laid out in it.
class BoxFont final : public BoxTextLayout {
 public:
  BoxFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    dc_ = CreateCompatibleDC(nullptr);
    previous_ = SelectObject(dc_, font_);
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

  std::size_t EndOfWhatFits(std::u16string_view text, Size room) const override {
    const std::vector<TextLine> lines = Lines(text, room.Width);
    const auto fitting = static_cast<std::size_t>(std::max(room.Height / lineHeight_, 0));
    if (lines.size() <= fitting) return std::u16string_view::npos;
    return fitting == 0 ? 0 : lines[fitting - 1].End;
  }

 private:
  HFONT font_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  int lineHeight_ = 1;
};

struct Box {
  std::wstring Report;   // what Ctrl+C copies
  std::u16string Shown;  // what the box shows
  std::wstring Caption;
  HWND Owner = nullptr;
  BoxFont Font;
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

// Ctrl+C wherever the focus is in the box copies the whole report.
LRESULT CALLBACK CopyKeyProc(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  if (message == WM_KEYDOWN && w == 'C' && GetKeyState(VK_CONTROL) < 0) {
    CopyToClipboard(control, reinterpret_cast<const Box*>(data)->Report);
    return 0;
  }
  if (message == WM_CHAR && w == 3) return 0;  // the Ctrl+C character
  return DefSubclassProc(control, message, w, l);
}

// The box laid out on the screen its owner is on: the icon at the top left,
// the text beside it, the OK button centred below, all within the screen's
// work area, the frame included.
void LayOut(HWND dialog, Box& box) {
  HMONITOR monitor = MonitorFromWindow(box.Owner != nullptr ? box.Owner : dialog, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoW(monitor, &screen);
  const RECT work = screen.rcWork;
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;

  HDC dc = GetDC(dialog);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(dialog, dc);
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int margin = scaled(12), icon = GetSystemMetrics(SM_CXICON);
  const int buttonWidth = scaled(88), buttonHeight = scaled(26);

  const LONG style = GetWindowLongW(dialog, GWL_STYLE), extended = GetWindowLongW(dialog, GWL_EXSTYLE);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(extended));
  const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;

  // The text is at most half the screen wide, or 480 pixels on a narrow one;
  // below it the button row, beside it the icon.
  const int widest = std::max(std::min(std::max(workWidth / 2, scaled(480)), workWidth - frameWidth - 3 * margin - icon), 1);
  const int highest = std::max(workHeight - frameHeight - 3 * margin - buttonHeight, box.Font.LineHeight());
  const std::u16string report(box.Report.begin(), box.Report.end());
  box.Shown = ShownInBox(report, box.Font, {widest, highest});
  box.Lines = box.Font.Lines(box.Shown, widest);
  int textWidth = 0;
  const std::vector<int> ends = box.Font.Ends(box.Shown);
  for (const TextLine& line : box.Lines) {
    if (line.End > line.Start)
      textWidth = std::max(textWidth, ends[line.End - 1] - (line.Start == 0 ? 0 : ends[line.Start - 1]));
  }
  const int textHeight = static_cast<int>(box.Lines.size()) * box.Font.LineHeight();

  // The caption shows whole where the screen allows.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
  HDC screenDc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screenDc, captionFont);
  SIZE caption{};
  GetTextExtentPoint32W(screenDc, box.Caption.c_str(), static_cast<int>(box.Caption.size()), &caption);
  SelectObject(screenDc, previous);
  ReleaseDC(nullptr, screenDc);
  DeleteObject(captionFont);
  const int captionRoom = caption.cx + 2 * GetSystemMetrics(SM_CXSIZE) + 2 * margin;

  const int clientWidth = std::min(std::max({3 * margin + icon + textWidth, buttonWidth + 2 * margin, captionRoom}),
                                   workWidth - frameWidth);
  const int body = std::max(icon, textHeight);
  const int clientHeight = 3 * margin + body + buttonHeight;

  SetWindowTextW(dialog, box.Caption.c_str());
  SetWindowPos(GetDlgItem(dialog, kIconId), nullptr, margin, margin, icon, icon, SWP_NOZORDER | SWP_NOACTIVATE);
  HWND text = GetDlgItem(dialog, kTextId);
  SetWindowTextW(text, reinterpret_cast<const wchar_t*>(box.Shown.c_str()));
  SetWindowPos(text, nullptr, 2 * margin + icon, margin + (body - textHeight) / 2, textWidth, textHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, (clientWidth - buttonWidth) / 2, 2 * margin + body, buttonWidth,
               buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);

  // Centred on the owner, moved into the work area where it would stand out.
  RECT over = work;
  if (box.Owner != nullptr && IsWindowVisible(box.Owner) && !IsIconic(box.Owner)) GetWindowRect(box.Owner, &over);
  const int width = clientWidth + frameWidth, height = clientHeight + frameHeight;
  int left = (over.left + over.right - width) / 2, top = (over.top + over.bottom - height) / 2;
  left = std::max<int>(work.left, std::min<int>(left, work.right - width));
  top = std::max<int>(work.top, std::min<int>(top, work.bottom - height));
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawBoxText(const Box& box, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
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

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(box));
      const HINSTANCE instance = GetModuleHandleW(nullptr);
      HWND icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIconId)), instance, nullptr);
      SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_HAND)), 0);
      HWND text = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, 0, 0, 0, 0,
                                  dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), instance, nullptr);
      SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(box->Font.Font()), FALSE);
      HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0,
                                0, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
      SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(box->Font.Font()), FALSE);
      SetWindowSubclass(ok, CopyKeyProc, 0, reinterpret_cast<DWORD_PTR>(box));
      LayOut(dialog, *box);
      SetFocus(ok);
      return FALSE;  // the focus is set
    }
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
  dialog->cx = 100;
  dialog->cy = 50;
  // No menu, the standard class, an empty title: three zero words.
  return words;
}

}  // namespace

void ShowErrorBox(const std::wstring& report, const std::wstring& caption, HWND owner) {
  Box box;
  box.Report = report;
  box.Caption = caption;
  box.Owner = owner;
  std::vector<WORD> dialog = Template();
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(dialog.data()), owner, BoxProc,
                          reinterpret_cast<LPARAM>(&box));
}

}  // namespace kessor
