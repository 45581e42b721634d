/*
 * Identifies a segment's language through a short-lived identifier, and answers the other queries
 * with neutral values: false, zero or an empty set of ranges.
 */
#include "libparlance/types/ControleurPhrase.h"

#include "libparlance/corrector/IdentificateurLangueSegment.h"
#include "libparlance/corrector/Segment.h"

ControleurPhrase::~ControleurPhrase() = default;

eLangue ControleurPhrase::IdentifieLangueSegment(Segment &segment, bool &indetermine) const
{
    // Built anew for each call from the personal context, so the identifier itself carries nothing
    // from one segment to the next.
    IdentificateurLangueSegment identificateur(DonneContextePerso());
    return identificateur.IdentifieLangueSegment(segment, indetermine);
}

bool ControleurPhrase::DonneIntronsZone(int32_t, std::vector<sIntron> const *&, std::vector<sEmpanCitation> const *&) const
{
    // Neither pointer is assigned, so after false the caller must not read them as results.
    return false;
}

uint64_t ControleurPhrase::DonneEpoqueSignesZone(int32_t) const
{
    return 0;
}

PlagesValeurs ControleurPhrase::DonneLanguesForceesPhrase(nbk::ChaineN const &) const
{
    return {};
}

void ControleurPhrase::DecalePhrasesSuivantes(PhraseImpl *, int32_t) {}

void ControleurPhrase::NoteChangementPhrase(int32_t, bool) const {}
