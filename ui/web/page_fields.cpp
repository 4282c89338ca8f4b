// SPDX-License-Identifier: MIT
#include "ui/web/page_fields.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

// The field's text in UTF-8, in memory of the module's heap that the caller frees.
EM_JS(char*, kessor_field_text, (const char* name), {
  const text = document.getElementById(UTF8ToString(name)).value;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// A text set from outside shows from its first character, as in the window.
EM_JS(void, kessor_set_field_text, (const char* name, const char* text, int length), {
  const field = document.getElementById(UTF8ToString(name));
  field.value = UTF8ToString(text, length);
  field.setSelectionRange(0, 0);
  field.scrollLeft = 0;
});

namespace kessor {

std::string PageFields::Text(const Control& field) const {
  const std::string name(field.Name);
  const std::unique_ptr<char, decltype(&std::free)> text(kessor_field_text(name.c_str()), &std::free);
  return text.get();
}

void PageFields::SetText(const Control& field, std::string_view text) {
  const std::string name(field.Name);
  kessor_set_field_text(name.c_str(), text.data(), static_cast<int>(text.size()));
}

}  // namespace kessor
