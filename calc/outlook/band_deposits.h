// The deposits after each slot of an outlook's first runs, kept for the
// by-slot bands (the fan chart): slot t's row holds one deposit per place,
// and a run's deposits fill one column.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "calc/outlook/outlook.h"
#include "calc/outlook/outlook_player.h"

namespace tarvela {

class BandDeposits {
 public:
  // Room for the first min(runs, cap / slots) runs.
  BandDeposits(uint32_t runs, uint32_t slots, uint64_t cap);

  uint32_t places() const { return places_; }
  SlotDeposits Column(uint32_t place) { return SlotDeposits{deposits_.get() + place, places_}; }

  // Closes up the given columns (ascending), whose runs failed with no good
  // run to take their place.
  void Drop(const std::vector<uint32_t>& columns);

  // p5 … p95 of each slot's row over the places left, on up to `threads`
  // threads. Reorders the rows.
  OutlookBands Bands(unsigned threads);

 private:
  uint32_t places_;
  uint32_t slots_;
  uint32_t used_;
  // Left unset: the threads write every place, each page first by the
  // thread that plays its runs.
  std::unique_ptr<double[]> deposits_;
};

}  // namespace tarvela
