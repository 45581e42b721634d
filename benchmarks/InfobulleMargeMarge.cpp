// Part of bench_infobulle_marge (see bench_infobulle_marge.cpp).
