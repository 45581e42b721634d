/*
 * Supplies the answers a dictionary form gives when its class overrides nothing. Most are
 * constants, but the word-number and variant defaults call the pure virtual DonneNoMot() and
 * DonneChaine(), so they follow the derived class. The setters discard their argument: a class
 * that stores a value must override the setter together with whatever reads it.
 */
#include "libparlance/types/InfoFormeDico.h"

#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/ResultatFusionFormes.h"

rdico::InfoFormeDico::~InfoFormeDico() = default;

int rdico::InfoFormeDico::Freq() const
{
    return 0;
}

unsigned char rdico::InfoFormeDico::RangTri() const
{
    return 0;
}

eLangue rdico::InfoFormeDico::Langue() const
{
    return eLangue::Invalide;
}

bool rdico::InfoFormeDico::PredicatForme1() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme2() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme3() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme4() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme5() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme6() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme7() const
{
    return false;
}

bool rdico::InfoFormeDico::PredicatForme8() const
{
    return false;
}

bool rdico::InfoFormeDico::EstACensurer() const
{
    return false;
}

namespace rdico {

nbk::ChaineN InfoFormeDico::IdentDico() const
{
    return nbk::ChaineN();
}

unsigned int InfoFormeDico::NoForme() const
{
    return 0;
}

unsigned int InfoFormeDico::NoEntreeDico() const
{
    // Forms sharing a word number also share this answer, even when their NoForme() differs.
    return DonneNoMot();
}

nbk::ChaineN InfoFormeDico::Variante() const
{
    return DonneChaine();
}

bool InfoFormeDico::EstFormeRetenue() const
{
    return true;
}

bool InfoFormeDico::EstFormeApprochee() const
{
    return false;
}

bool InfoFormeDico::EstFormeMarquee() const
{
    return false;
}

bool InfoFormeDico::EstFormeMarqueeAutre() const
{
    return false;
}

bool InfoFormeDico::EstFormeDicoPerso() const
{
    return false;
}

bool InfoFormeDico::EstFormeDeRepli() const
{
    return false;
}

unsigned int InfoFormeDico::DonneNoMotLie() const
{
    return 0;
}

unsigned int InfoFormeDico::NoMotRepresentant() const
{
    // Each word represents itself: a variant numbered 12 of headword 7 answers 12, so grouping it
    // under 7 takes an override.
    return DonneNoMot();
}

bool InfoFormeDico::PredicatFormeContexte(ContextePerso const &) const
{
    // True, unlike most predicates here, so that a form indifferent to the context is not reported
    // as unsuitable.
    return true;
}

std::shared_ptr<ResultatFusionFormes> InfoFormeDico::FusionneFormes(nbk::ListeT<std::shared_ptr<InfoFormeDico>> const &,
                                                                     nbk::ChaineN const &) const
{
    // A null pointer, to be tested before it is dereferenced.
    return {};
}

} // namespace rdico

void rdico::InfoFormeDico::MetsScore(uint32_t) {}

void rdico::InfoFormeDico::MetsIndice(uint8_t) {}

// IdentDico() still returns the empty string after this call.
void rdico::InfoFormeDico::MetsIdentDico(nbk::ChaineN const &) {}

unsigned int rdico::InfoFormeDico::NoGroupeHomographe() const
{
    return 0;
}

bool rdico::InfoFormeDico::CorrespondAEntree(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &) const
{
    // The entry is not read, so a null pointer also gives false.
    return false;
}
