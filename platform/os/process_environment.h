#pragma once

namespace os {

// Called first thing in main(). Without TZ, the C library re-reads
// /etc/localtime on every local-time conversion; the product list alone
// converts hundreds of thousands of dates. Naming the zone file keeps the
// same zone and lets it be read once. It also sets how the allocator gives
// freed memory back (see there).
void prepareProcessEnvironment();

}  // namespace os
