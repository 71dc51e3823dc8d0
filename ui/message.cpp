#include "message.h"

#include <cstdarg>

namespace ui {

int showMessage(UINT flags, const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  wvsprintfA(buffer, format, args);
  va_end(args);
  return MessageBoxA(nullptr, buffer, kProgramTitle, flags);
}

}  // namespace ui
