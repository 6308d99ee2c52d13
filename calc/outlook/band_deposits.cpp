/*
 * Holds a table of deposits, one row per slot and one column per stored run, and reduces each row
 * to five percentiles. The columns must be written first, then Drop closes up those without a good
 * run, and Bands reads what is left.
 */
#include "calc/outlook/band_deposits.h"

#include <algorithm>

#include "calc/outlook/huge_pages.h"
#include "calc/outlook/parallel_runs.h"
#include "calc/outlook/run_statistics.h"

namespace tarvela {

// `slots` must not be 0. The initialisers of used_ and deposits_ read places_, so it must stay
// declared before them.
BandDeposits::BandDeposits(uint32_t runs, uint32_t slots, uint64_t cap)
    : places_(static_cast<uint32_t>(std::min<uint64_t>(runs, cap / slots))),
      slots_(slots),
      used_(places_),
      deposits_(new double[static_cast<size_t>(places_) * slots]) {
  AdviseHugePages(deposits_.get(), static_cast<size_t>(places_) * slots * sizeof(double));
}

// Rows keep their spacing of places_; only used_ shrinks. It is counted from places_, so pass all
// the columns in one call, each once.
void BandDeposits::Drop(const std::vector<uint32_t>& columns) {
  if (columns.empty()) return;
  std::vector<bool> dropped(places_, false);
  for (uint32_t column : columns) dropped[column] = true;
  for (uint32_t t = 0; t < slots_; ++t) {
    double* row = deposits_.get() + static_cast<size_t>(t) * places_;
    uint32_t kept = 0;
    for (uint32_t place = 0; place < places_; ++place) {
      if (!dropped[place]) row[kept++] = row[place];
    }
  }
  used_ = places_ - static_cast<uint32_t>(columns.size());
}

OutlookBands BandDeposits::Bands(unsigned threads) {
  OutlookBands bands;
  bands.runs_used = used_;
  for (auto* band : {&bands.p5, &bands.p25, &bands.p50, &bands.p75, &bands.p95}) band->resize(slots_);
  ForEachIndex(slots_, threads, 1, nullptr, nullptr, [&](unsigned, uint32_t t) {
    double* row = deposits_.get() + static_cast<size_t>(t) * places_;
    const auto at = BandsOf(row, row + used_);
    bands.p5[t] = at[0];
    bands.p25[t] = at[1];
    bands.p50[t] = at[2];
    bands.p75[t] = at[3];
    bands.p95[t] = at[4];
  });
  return bands;
}

}  // namespace tarvela
