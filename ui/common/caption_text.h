// A caption as a person reads it on the window: without the access key's
// marker ("&Начальное число" reads "Начальное число") and the blanks around.
#pragma once

#include <QString>

namespace tarvela {

inline QString CaptionText(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

}  // namespace tarvela
