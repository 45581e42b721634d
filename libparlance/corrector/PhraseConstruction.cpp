// Building a sentence of the controller's cut, its clone for a full
// re-correction, its links and its return to the untokenised state.

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <boost/uuid/uuid.hpp>

#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/types/Anonymisation.h"

namespace {

// A version-4 UUID from the system's cryptographic source, read for many
// sentences at once: a text of thousands of sentences would otherwise make as
// many system calls. The bytes of each thread are its own.
boost::uuids::uuid NouvelUUID()
{
    constexpr std::size_t kTaille = 16;
    constexpr std::size_t kNbParLecture = 64;
    thread_local std::array<unsigned char, kTaille * kNbParLecture> reserve;
    thread_local std::size_t pris = reserve.size();
    if (pris == reserve.size()) {
        std::size_t lus = 0;
        while (lus < reserve.size()) {
            ssize_t const n = getrandom(reserve.data() + lus, reserve.size() - lus, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw std::system_error(errno, std::generic_category(), "getrandom");
            lus += static_cast<std::size_t>(n);
        }
        pris = 0;
    }
    boost::uuids::uuid u{};
    std::memcpy(u.data, reserve.data() + pris, kTaille);
    // Bytes once given are not kept.
    std::memset(reserve.data() + pris, 0, kTaille);
    pris += kTaille;
    u.data[6] = static_cast<unsigned char>((u.data[6] & 0x0F) | 0x40);  // version 4
    u.data[8] = static_cast<unsigned char>((u.data[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return u;
}

} // namespace

void PhraseImpl::SuppressionAnonymisation::operator()(Anonymisation *a) const
{
    delete a;
}

PhraseImpl::PhraseImpl(nbk::ChaineNAvecAttributs const &texte, int32_t debutTexteur, PhraseImpl *precedente,
                       int32_t nbRC_, ControleurPhrase *controleur_, int32_t zone, eNiveauIntron niveau,
                       eTypeIntron type, std::optional<int32_t> indexBlancConservay_)
{
    jetons.ReserveEnTete(kOctetsRacine);
    texteTexteur = texte;
    debutPhDsTexteur = debutTexteur;
    nbRC = nbRC_;
    controleur = controleur_;
    indexZone = zone;
    niveauIntronPhrase = niveau;
    typeIntronPhrase = type;
    indexBlancConservay = indexBlancConservay_;
    // No room for tokens yet: the tokenisation sizes them at once, and most
    // sentences built for a take of a text are dropped for an unchanged one.
    // From the system's cryptographic source; its failure leaves the sentence
    // unbuilt.
    uuid = NouvelUUID();
    PrendsPhrasePrec(precedente);
    RecalculeLongueurTexteTexteur();
    AjusteCasseEtParag(precedente);
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    if (ctrl != nullptr && ctrl->EstModeAnonymisation()) {
        anonymisationPropre.reset(new Anonymisation());
        anonymisation = anonymisationPropre.get();
    }
}

PhraseImpl::PhraseImpl(PhraseImpl const &autre, PhraseImpl *precedente)
    : PhraseImpl(autre.texteTexteur, autre.debutPhDsTexteur, precedente, autre.nbRC, autre.controleur,
                 autre.indexZone, autre.niveauIntronPhrase, autre.typeIntronPhrase, std::nullopt)
{
}

void PhraseImpl::DetruisJetons()
{
    NoteChangementTexteAffiche();
    texteOrigAnalyse.Vide();
    texteAffiche.Vide();
    jetons.clear();
    nbMotsAffiches = 0;
    positionsSaturees = false;
    DetruisRacine();
}

void PhraseImpl::IdentifieLangues()
{
    // Afresh: the old mask stays readable until the new one replaces it.
    if (jetons.empty())
        PrendsLangues(0);
    else
        IdentifieLanguesSegments(0);
}

