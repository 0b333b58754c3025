// `l5s sites`: plans for many timers at once, from a list of sites and a
// template of settings.
#pragma once

#include <string>

namespace l5 {

/// Makes, for each site of the CSV at `sitesPath` (planning/site_list.h),
/// OUTDIR/NAME.bin with its settings beside it, as `l5s plan` makes them,
/// and OUTDIR/NAME.l5s, as `l5s convert` makes it, on `jobs` threads; then
/// OUTDIR/summary.csv, a row a site in the order of the list. A site that
/// fails writes nothing and is named on standard error with its line; the
/// others go on. Returns the exit status: 0 when every site is done, 1 when
/// any failed or the list cannot be read.
int RunSites(const std::string& sitesPath, const std::string& templatePath,
             const std::string& outDir, unsigned jobs);

}  // namespace l5
