// SPDX-License-Identifier: MIT
#include "ui/web/table_json.h"

#include <cstdio>
#include <string_view>

#include "ui/common/control_table.h"
#include "ui/common/inputs.h"

namespace kessor {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::TabControl: return "TabControl";
    case ControlKind::Label: return "Label";
    case ControlKind::Edit: return "Edit";
    case ControlKind::Image: return "Image";
    case ControlKind::Button: return "Button";
  }
  return "";
}

}  // namespace

std::string ControlTableJson() {
  std::string json = "{\"caption\":" + Quoted(kWindowCaption) + ",\"outer\":[" +
                     std::to_string(kWindowOuterSize.Width) + "," + std::to_string(kWindowOuterSize.Height) +
                     "],\"font\":" + Quoted(kFontFamily) + ",\"fontHeight\":" + std::to_string(kFontPixelHeight) +
                     ",\"controls\":[";
  for (const Control& c : kControls) {
    if (&c != &kControls[0]) json += ",";
    json += "{\"name\":" + Quoted(c.Name) + ",\"kind\":" + Quoted(KindName(c.Kind)) + ",\"bounds\":[" +
            std::to_string(c.Bounds.Left) + "," + std::to_string(c.Bounds.Top) + "," +
            std::to_string(c.Bounds.Width) + "," + std::to_string(c.Bounds.Height) +
            "],\"tabOrder\":" + std::to_string(c.TabOrder) + ",\"text\":" + Quoted(c.Text) +
            ",\"enabled\":" + (c.Enabled ? "true" : "false") + ",\"buddy\":" + Quoted(c.Buddy) +
            ",\"picture\":" + Quoted(c.Picture) + ",\"pictureName\":" + Quoted(c.PictureName);
    // The field or label of an input: its case key, unit and meaning.
    if (const Input* input = InputOf(c.Name))
      json += ",\"input\":{\"key\":" + Quoted(input->Key) + ",\"unit\":" + Quoted(input->Unit) +
              ",\"meaning\":" + Quoted(input->Meaning) + "}";
    json += "}";
  }
  json += "],\"focusChain\":[";
  bool first = true;
  for (const Control* c : FocusChain()) {
    if (!first) json += ",";
    first = false;
    json += Quoted(c->Name);
  }
  return json + "]}";
}

}  // namespace kessor
