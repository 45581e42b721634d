/*
 * Runs a single dictionary's query for proposals, with a delegate that lets another thread stop
 * it, and supplies the comparison functions that order homographs and translations. The step picks
 * one of three queries and writes only into the result list of its own index. The comparisons go
 * key by key and move on to the next only on a tie, so they give sorting algorithms a consistent
 * order. The guard returns a borrowed index when its scope ends, whatever the way out.
 */
#include "libparlance/lexical/RecherchePropositions.h"

#include "libparlance/types/InterfaceRovavo.h"

DelegueInterruptionRechercheSelonBooleen::~DelegueInterruptionRechercheSelonBooleen() = default;

bool DelegueInterruptionRechercheSelonBooleen::DoitInterrompre()
{
    // The acquire load makes whatever the stopping thread wrote before a release store of true
    // visible here.
    return arret != nullptr && arret->load(std::memory_order_acquire);
}

bool DelegueInterruptionRechercheSelonBooleen::EstInterrompuParLUtilisateur()
{
    return arret != nullptr && arret->load(std::memory_order_acquire);
}

StRendsObjetPrete::~StRendsObjetPrete()
{
    // A destructor that throws while an exception unwinds ends the program: the
    // give-back swallows what the lender throws.
    try {
        preteur.RelacheIndexRechercheAvancee(objet);
    } catch (...) {
    }
}

void EtapeRecherchePropositions(uint64_t i, nbk::ChaineN const &texte,
                                rdico::InterfaceRechercheDico::TableOptions const &options,
                                ListeRecherchesDico const &recherches, ListeResultatsParDico &resultats,
                                bool avecJoker, bool anagrammes, std::atomic<bool> const *arret)
{
    // The delegate lives on this stack frame, which is enough because the query is called directly
    // and gets only its address.
    DelegueInterruptionRechercheSelonBooleen delegue(arret);
    rdico::InterfaceRechercheDico *recherche = recherches[i];
    rdico::ListeInfoFormes &liste = resultats[i];
    if (avecJoker)
        recherche->DonneMotsAvecJoker(texte, options, liste, &delegue);
    else if (anagrammes)
        recherche->DonneMotsAnagrammes(texte, options, liste, &delegue);
    else
        recherche->DonneMotsCommencant(texte, options, liste, &delegue);
}

TriHomographes::TriHomographes(eLangue langue) : tri(nbk::TriChaineNLocale::IdentLocalePourLangue(langue)) {}

bool TriHomographes::operator()(InterfaceRovavo_MotResultat const *a, InterfaceRovavo_MotResultat const *b) const
{
    nbk::ChaineN const identA = a->IdentDico();
    nbk::ChaineN const identB = b->IdentDico();
    if (identA != identB)
        return identA > identB;
    int32_t const freqA = a->DonneFreqTotaleDuMot();
    int32_t const freqB = b->DonneFreqTotaleDuMot();
    if (freqA != freqB)
        return freqA > freqB;
    // Forms that differ but collate as equal give 0 and fall through to the category key.
    if (int64_t const c = tri.Compare(T(a->FormeCanonique()), T(b->FormeCanonique())); c != 0)
        return c < 0;
    if (int64_t const c = tri.Compare(T(a->ChaineCategPourTri()), T(b->ChaineCategPourTri())); c != 0)
        return c < 0;
    // Two results equal on this last key too are equivalent: neither comes before the other.
    return a->NoMot() < b->NoMot();
}

bool TriTraductions::operator()(TraductionDecomptee const &a, TraductionDecomptee const &b) const
{
    if (a.nb != b.nb)
        return a.nb > b.nb;
    int32_t const freqA = a.mot->DonneFreqTotaleDuMot();
    int32_t const freqB = b.mot->DonneFreqTotaleDuMot();
    if (freqA != freqB)
        return freqA > freqB;
    // A single three-way comparison serves both the tie test and the direction.
    std::strong_ordering const ordre = a.mot->FormeCanoniqueSansAffixes() <=> b.mot->FormeCanoniqueSansAffixes();
    if (ordre != std::strong_ordering::equal)
        return ordre == std::strong_ordering::greater;
    return a.mot->NoMotRepresentant() > b.mot->NoMotRepresentant();
}
