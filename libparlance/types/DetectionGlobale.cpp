#include "libparlance/types/DetectionGlobale.h"

#include <cstring>

namespace correcteur::analyse {

int CompareUuid(Uuid const &a, Uuid const &b)
{
    // memcmp compares its bytes as unsigned char.
    return std::memcmp(a.data, b.data, sizeof a.data);
}

bool BorneMultiphrase::operator<(BorneMultiphrase const &autre) const
{
    int const c = CompareUuid(idPhrase, autre.idPhrase);
    return c != 0 ? c < 0 : indexChar < autre.indexChar;
}

bool IntervalleMultiphrase::operator<(IntervalleMultiphrase const &autre) const
{
    if (borneDebut < autre.borneDebut)
        return true;
    if (autre.borneDebut < borneDebut)
        return false;
    return borneFin < autre.borneFin;
}

bool DetectionMultiphrase::Comparateur::operator()(DetectionMultiphrase const &a, DetectionMultiphrase const &b) const
{
    int const c = CompareUuid(a.idPhrase, b.idPhrase);
    return c != 0 ? c < 0 : a.idDetection < b.idDetection;
}

} // namespace correcteur::analyse
