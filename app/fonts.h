// The window fonts: "Tahoma", "Arial" and "@Arial Unicode MS" resolve to
// installed fonts with matching metrics and full Cyrillic.
#pragma once

namespace tarvela {

void InstallWindowFonts();

}  // namespace tarvela
