// The 38 fuel-consumption norms a vehicle and each row of its norm history
// share by name: the vehicle's current set and the set a dated row holds.
#pragma once

namespace fleet {

// Copies every norm of `from` into `to` (a vehicle and a history row, in
// either direction); nothing else of either record is touched.
template <typename From, typename To>
void copyNorms(const From& from, To& to) {
// clang-format off
#define FLEET_NORM(f) to.f = from.f.value();
    FLEET_NORM(KNR) FLEET_NORM(KNRZ) FLEET_NORM(KNR_D) FLEET_NORM(KNRZD)
    FLEET_NORM(KNT) FLEET_NORM(KNTZ) FLEET_NORM(KNT_D) FLEET_NORM(KNTZD)
    FLEET_NORM(KNTK) FLEET_NORM(KNTKZ) FLEET_NORM(KNTK_D) FLEET_NORM(KNTKZD)
    FLEET_NORM(KNP) FLEET_NORM(KNPZ) FLEET_NORM(KNP_D) FLEET_NORM(KNPZD)
    FLEET_NORM(KNAV) FLEET_NORM(KNAVZ) FLEET_NORM(KNAV_D) FLEET_NORM(KNAVZD)
    FLEET_NORM(KN_UZ_V) FLEET_NORM(KN_UZ_Z)
    FLEET_NORM(KHA) FLEET_NORM(KHAZ) FLEET_NORM(KHA_D) FLEET_NORM(KHA_DZ)
    FLEET_NORM(LAIS_DIV) FLEET_NORM(LAIS_DIZ) FLEET_NORM(LAIS_SV) FLEET_NORM(LAIS_SZ)
    FLEET_NORM(MAN_DIV) FLEET_NORM(MAN_DIZ) FLEET_NORM(MAN_SV) FLEET_NORM(MAN_SZ)
    FLEET_NORM(PIL_DIV) FLEET_NORM(PIL_DIZ) FLEET_NORM(PIL_SV) FLEET_NORM(PIL_SZ)
#undef FLEET_NORM
    // clang-format on
}

}  // namespace fleet
