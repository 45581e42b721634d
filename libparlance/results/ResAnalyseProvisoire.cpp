// Stand-ins for members of the segment result that the tree, word and error
// queries define in their own files. Each goes when its real definition lands;
// until then they give the answers of a result with one plain tree, so that
// finalisation and its tests link and run.

#include "libparlance/results/ResAnalyseSegment.h"

#include "libparlance/results/IterListe.h"

int ResAnalyseImpl::ChangeChoixAmbiguite(int, int)
{
    return 0;
}

void ResAnalyseImpl::ChangeChoixGraphie(int, int) {}

int ResAnalyseImpl::DonneChoixAmbiguite(int jeton) const
{
    auto const it = choixAmbiguite.find(jeton);
    return it != choixAmbiguite.end() ? it->second : -1;
}

int ResAnalyseImpl::DonneChoixAmbiguiteInitial(int) const
{
    return 0;
}

int ResAnalyseImpl::DonneChoixGraphie(int jeton) const
{
    auto const it = choixGraphie.find(jeton);
    return it != choixGraphie.end() ? it->second : -1;
}

int ResAnalyseImpl::DonneNbMotsArbreCourant() const
{
    return 0;
}

bool ResAnalyseImpl::GraphieTresDifferenteListeDetec(int, int, int) const
{
    return false;
}

bool ResAnalyseImpl::GraphieTresDifferenteListeDetecPourArbre(int, int, int,
                                                              correcteur::analyse::InclureMotsIgnores) const
{
    return false;
}

int ResAnalyseImpl::DonneStatsNbMots() const
{
    return 0;
}

void ResAnalyseImpl::AssigneNoDArbre()
{
    noArbreInitial = 0;
    IterListe it(analyses);
    void *item = nullptr;
    while (it.Suivant(&item))
        static_cast<GraPhrase *>(item)->arbreOK = true;
}

void ResAnalyseImpl::ChangeNoArbreCourant(int arbre)
{
    noArbreCourant = arbre;
    InvaliderDonneesArbreCourant();
}

void ResAnalyseImpl::InvaliderDonneesArbreCourant() const
{
    affichesArbreCourant.reset();
    nbMotsArbreCourant.reset();
    incoherencesArbreCourant.reset();
}

void ResAnalyseImpl::AjusteAmbig()
{
    if (ReglRapideAmbig())
        indicateurs |= kReglRapideAmbig;
    else
        indicateurs &= ~kReglRapideAmbig;
}
