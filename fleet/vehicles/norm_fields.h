// The norm fields of a vehicle and of a row of its norm history, laid out
// alike on the vehicle form, its history tab and the history form: columns
// of liquid and gas fuel, summer and winter; rows of the vehicles' measures
// (with the liquid fuel for starting on gas), or of the vessels' running
// modes.  Both records name the norms alike, so one declaration serves.
#pragma once

#include "forms/fields.h"

#include <functional>
#include <vector>

namespace fleet {

// Whose words the rows take: the vehicle form's (and its history tab's),
// or the history form's own ("Pervežtom tonoms", "Skysto kuro norma
// užkūrimui").
enum class NormLabels { Vehicle, History };

// `each` adjusts every field and heading (binding it elsewhere, locking it,
// grouping it).
template <typename R>
std::vector<fm::Field> vehicleNormFields(const std::function<void(fm::Field&)>& each = {},
                                         NormLabels words = NormLabels::Vehicle) {
    const bool history = words == NormLabels::History;
    const char* tonnes = history ? "Pervežtom tonoms:" : "Pervežtoms tonoms:";
    auto norm = [&each](auto member, const char* label) {
        fm::Field f = fm::number(member, QString::fromUtf8(label), QStringLiteral("@n_7.2b")).chars(7);
        if (each) each(f);
        return f;
    };
    auto note = [&each](const char* text) {
        fm::Field f = fm::note(QString::fromUtf8(text));
        if (each) each(f);
        return f;
    };
    return {note("Skystas, vasaros"),
            norm(&R::KNR, "100 km ridos:"),
            norm(&R::KNT, tonnes),
            norm(&R::KNTK, "100 tonkilometrų:"),
            norm(&R::KNP, "Pakrovimui / iškrovimui:"),
            norm(&R::KNAV, "Agregato darbo valandai:"),
            norm(&R::KHA, "Hektarui:"),
            fm::column(),
            note("Skystas, žiemos"),
            norm(&R::KNRZ, "100 km ridos:"),
            norm(&R::KNTZ, tonnes),
            norm(&R::KNTKZ, "100 tonkilometrų:"),
            norm(&R::KNPZ, "Pakrovimui / iškrovimui:"),
            norm(&R::KNAVZ, "Agregato darbo valandai:"),
            norm(&R::KHAZ, "Hektarui:"),
            fm::column(),
            note("Dujinis, vasaros"),
            norm(&R::KNR_D, "100 km ridos:"),
            norm(&R::KNT_D, tonnes),
            norm(&R::KNTK_D, "100 tonkilometrų:"),
            norm(&R::KNP_D, "Pakrovimui / iškrovimui:"),
            norm(&R::KNAV_D, "Agregato darbo valandai:"),
            norm(&R::KHA_D, "Hektarui:"),
            fm::column(),
            note("Dujinis, žiemos"),
            norm(&R::KNRZD, "100 km ridos:"),
            norm(&R::KNTZD, tonnes),
            norm(&R::KNTKZD, "100 tonkilometrų:"),
            norm(&R::KNPZD, "Pakrovimui / iškrovimui:"),
            norm(&R::KNAVZD, "Agregato darbo valandai:"),
            norm(&R::KHA_DZ, "Hektarui:"),
            fm::column(),
            note(history ? "Skysto kuro norma užkūrimui" : "Skysto kuro norma sunaudojama užkuriant ir važiuojant dujomis:"),
            note("(skaičiuojama kiekvienam reisui)"),
            norm(&R::KN_UZ_V, "Vasaros:"),
            norm(&R::KN_UZ_Z, "Žiemos:")};
}

template <typename R>
std::vector<fm::Field> vesselNormFields(const std::function<void(fm::Field&)>& each = {}) {
    auto norm = [&each](auto member, const char* label) {
        fm::Field f = fm::number(member, QString::fromUtf8(label), QStringLiteral("@n_10.2b")).chars(7);
        if (each) each(f);
        return f;
    };
    auto note = [&each](const char* text) {
        fm::Field f = fm::note(QString::fromUtf8(text));
        if (each) each(f);
        return f;
    };
    return {note("Skystas, vasaros"),
            norm(&R::PIL_SV, "Pilna eiga:"),
            norm(&R::LAIS_SV, "Laisva eiga:"),
            norm(&R::MAN_SV, "Manevravimas:"),
            fm::column(),
            note("Skystas, žiemos"),
            norm(&R::PIL_SZ, "Pilna eiga:"),
            norm(&R::LAIS_SZ, "Laisva eiga:"),
            norm(&R::MAN_SZ, "Manevravimas:"),
            fm::column(),
            note("Dujinis, vasaros"),
            norm(&R::PIL_DIV, "Pilna eiga:"),
            norm(&R::LAIS_DIV, "Laisva eiga:"),
            norm(&R::MAN_DIV, "Manevravimas:"),
            fm::column(),
            note("Dujinis, žiemos"),
            norm(&R::PIL_DIZ, "Pilna eiga:"),
            norm(&R::LAIS_DIZ, "Laisva eiga:"),
            norm(&R::MAN_DIZ, "Manevravimas:")};
}

}  // namespace fleet
