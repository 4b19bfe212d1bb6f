#include "brindlet/platform/ado/database_driver.h"

#include <cmath>
#include <cstdio>

namespace brindlet::ado {

bool IsBoundedCharacterType(DataTypeEnum type) {
  return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar;
}

bool IsCharacterType(DataTypeEnum type) {
  return IsBoundedCharacterType(type) || type == adLongVarChar || type == adLongVarWChar;
}

bool IsDateType(DataTypeEnum type) { return type == adDBDate || type == adDBTime || type == adDBTimeStamp; }

DateTimeParts SplitDate(Date value) {
  DateTimeParts p;
  // Whole seconds, counted from the serial's day so that a time just short of midnight that
  // rounds up moves to the next day instead of reading 24:00:00.
  double serial = value.Serial();
  double days = std::floor(serial);
  long long seconds = std::llround((serial - days) * 86400.0);
  if (seconds >= 86400) {
    days += 1;
    seconds -= 86400;
  }
  Date(days).ToYmd(p.year, p.month, p.day);
  p.hour = static_cast<int>(seconds / 3600);
  p.minute = static_cast<int>(seconds / 60 % 60);
  p.second = static_cast<int>(seconds % 60);
  return p;
}

std::string DateTimeText(Date value) {
  DateTimeParts p = SplitDate(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

bool StartsWithIsoDate(std::string_view text) {
  if (text.size() < 10) return false;
  for (size_t i = 0; i < 10; ++i) {
    bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return text.size() == 10 || text[10] == ' ' || text[10] == 'T';
}

}  // namespace brindlet::ado
