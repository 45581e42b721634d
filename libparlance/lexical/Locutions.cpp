// The locution analysis of the lexical interface: the words a multi-word string
// stands for, the relevant ones, and the most relevant single word.

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/OrdreMotPertinent.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/phonetics/RecherchePhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ComparaisonChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/TestsCaracteres.h"
#include "libparlance/types/CtrlCorrSimple.h"

namespace {

using Mot = InterfaceRovavo_MotResultat;
using ListeSortie = nbk::ListeC<Mot *>;

// The near-words look-up, the costliest, is kept for strings of at most this
// many atoms (seven words).
constexpr std::size_t kMaxAtomesProches = 30;
// Phonetic alternatives: at most this many transcriptions, for atoms of more
// than 3 and fewer than 30 code units.
constexpr int kMaxTranscriptions = 3;
constexpr std::size_t kLongueurMinPhonetique = 4;
constexpr std::size_t kLongueurMaxPhonetique = 29;
// An approximate result is kept only for atoms longer than this.
constexpr std::size_t kLongueurMinApprochee = 3;
// A word the language ignores in a locution removes the rarer words spelled
// like it.
constexpr int32_t kFrequenceMinPertinence = 40;

constexpr UniChaine::Malgray kComparaisonExacte =
    UniChaine::kMalgrayLigature | UniChaine::kMalgrayCasse | UniChaine::kMalgrayBlancsEtPonct;

// Deletes the word results of a working list that were not handed on, also
// when a look-up throws.
template <typename Liste>
struct StLibereMots {
    Liste &liste;
    ~StLibereMots()
    {
        for (Mot *m : liste)
            delete m;
    }
};

MotResultatImpl const *Impl(Mot const *mot)
{
    return dynamic_cast<MotResultatImpl const *>(mot);
}

int16_t Debut(Mot const *mot)
{
    MotResultatImpl const *impl = Impl(mot);
    return impl ? impl->DonneDebut() : 0;
}

int16_t Fin(Mot const *mot)
{
    MotResultatImpl const *impl = Impl(mot);
    return impl ? impl->DonneFin() : 0;
}

void MetsRegion(Mot *mot, int16_t debut, int16_t fin)
{
    if (auto *impl = dynamic_cast<MotResultatImpl *>(mot)) {
        impl->MetsDebut(debut);
        impl->MetsFin(fin);
    }
}

// A result found again for a run that starts at a word already listed, with
// the same word number, as a one-word result.
bool EstRepetition(ListeSortie const &liste, Mot const *mot)
{
    int32_t const no = mot->NoMot();
    int16_t const debut = Debut(mot);
    for (Mot const *autre : liste)
        if (autre && autre->NoMot() == no && Debut(autre) == debut && Fin(autre) == debut)
            return true;
    return false;
}

// Appends the result with the atom's region unless it repeats one listed.
void AjouteSaufRepetition(ListeSortie &liste, std::unique_ptr<Mot> mot, int16_t debut, int16_t fin)
{
    MetsRegion(mot.get(), debut, fin);
    if (!EstRepetition(liste, mot.get()))
        liste.Ajoute(mot.release());
}

// A dictionary entry (or an entry shell) that may be the most relevant word.
bool PeutEtreMotPertinent(Mot const *mot)
{
    MotResultatImpl const *impl = Impl(mot);
    return impl && !(mot->MasqueFormat() & kMasqueMotHorsDico) && (impl->EstEntree() || impl->EstEntreeCoquille()) &&
           !impl->CategDoitEtreExclueDeMotPlusPertinent();
}

// The first result spelled like the locution (case aside) that is a dictionary
// word, else the first; the list is not empty.
template <typename Liste>
auto ChoisisMotPertinent(Liste &liste, UniChaine const &locution)
{
    for (auto it = liste.begin(); it != liste.end(); ++it)
        if ((*it)->ChaineMot().Egal(locution, UniChaine::kMalgrayCasse) && (*it)->NoMot() != 0)
            return it;
    return liste.begin();
}

// Whether a single word of the locution looks enough like a word to be given
// phonetic alternatives: letters, digits and hyphens only, no character more
// than three times in a row.
bool AtomePhonetisable(nbk::ChaineN const &texte)
{
    if (texte.Longueur() < kLongueurMinPhonetique || texte.Longueur() > kLongueurMaxPhonetique)
        return false;
    std::size_t suite = 0;
    for (std::size_t i = 0; i < texte.Longueur(); ++i) {
        char16_t const c = texte[i];
        if (!UniCaractere::EstAlphaNumerique(c) && !UniCaractere::EstTiretOuTDU(c))
            return false;
        suite = (i > 0 && texte[i - 1] == c) ? suite + 1 : 1;
        if (suite > 3)
            return false;
    }
    return true;
}

// The language of phonetic generation: the lowest of bits 0 to 3 of the mask.
int32_t LanguePhonetique(unsigned masqueLangues)
{
    for (int32_t i = 0; i < 4; ++i)
        if (masqueLangues & (1u << i))
            return i;
    return 0;
}

// Gives a lent searcher back on every path.
struct StRendsChercheur {
    RecherchePhonetique &recherche;
    ChercheurPhonetique *chercheur;
    ~StRendsChercheur()
    {
        if (chercheur)
            recherche.RendsChercheur(chercheur);
    }
};

} // namespace

InterfaceRovavo_MotResultat *InterfaceRovavo::DonneMotLePlusPertinentPourLocution(UniChaine const &, eLangue)
{
    return nullptr;
}

std::list<InterfaceRovavo_MotResultat *> MotResultatImpl::DonneMotsHomophones(InterfaceRovavoImpl *) const
{
    return {};
}

std::shared_ptr<rdicophon::GenerateurPhonetique> InterfaceRovavoImpl::DonneGenerateurPhonetique(int32_t)
{
    return nullptr;
}

RecherchePhonetique *InterfaceRovavoImpl::DonneRecherchePhonetique(int32_t)
{
    return nullptr;
}

void InterfaceRovavoImpl::AnalyseLocution(nbk::ChaineN const &texte, nbk::ListeC<InterfaceRovavo_MotResultat *> &liste,
                                          bool proches, bool plausibles, bool phonetique, bool rechercheDictionnaire,
                                          unsigned masqueLangues)
{
    std::set<typAtomeLocution> atomes;
    SepareEnAtomeLocution(texte, atomes);
    bool const avecProches = proches && atomes.size() <= kMaxAtomesProches;

    {
        std::list<Mot *> entiere;
        StLibereMots<std::list<Mot *>> liberation{entiere};
        DonneListeMotsSansRecuperation(UniChaine(texte), entiere, true, true, rechercheDictionnaire,
                                       !rechercheDictionnaire, true, masqueLangues);
        while (!entiere.empty()) {
            std::unique_ptr<Mot> mot(entiere.front());
            entiere.pop_front();
            liste.Ajoute(mot.get());
            mot.release();
        }
    }

    for (typAtomeLocution const &atome : atomes) {
        UniChaine const texteAtome(atome.texte);
        auto const debut = static_cast<int16_t>(atome.premier);
        auto const fin = static_cast<int16_t>(atome.dernier);

        std::list<Mot *> trouves;
        StLibereMots<std::list<Mot *>> liberation{trouves};
        if (avecProches)
            DonneListeMotsProches(texteAtome, trouves, nullptr, nullptr, false, !rechercheDictionnaire, false, true,
                                  true, true, masqueLangues, TableOptions());
        else
            DonneListeMotsSansRecuperation(texteAtome, trouves, true, true, rechercheDictionnaire,
                                           !rechercheDictionnaire, false, masqueLangues);

        bool const accent = ChaineContientAccent(atome.texte);
        bool const majuscule = ChaineContientMajuscule(atome.texte);
        std::size_t const longueur = atome.texte.Longueur();
        bool exact = false;
        while (!trouves.empty()) {
            std::unique_ptr<Mot> mot(trouves.front());
            trouves.pop_front();
            nbk::ChaineN const ecrit(mot->ChaineMot().Texte());
            if (plausibles && mot->DonneNbErreurs() != 0) {
                MotResultatImpl const *impl = Impl(mot.get());
                bool const accepte =
                    (impl && impl->ASlmtErreurDeCasseEtAccent() && !accent && longueur > kLongueurMinApprochee) ||
                    (impl && impl->ASlmtErreurDeCasse() && !majuscule && longueur > kLongueurMinApprochee) ||
                    (EgalChChMalgrayAccentEspaceOuTiret(ecrit, atome.texte) && longueur > kLongueurMinApprochee) ||
                    (!exact && EstLocution(ecrit) && EstLocution(atome.texte));
                if (!accepte)
                    continue;
            }
            if (!exact && mot->ChaineMot().Egal(texteAtome, kComparaisonExacte) &&
                !(mot->MasqueFormat() & kMasqueMotHorsDico))
                exact = true;
            AjouteSaufRepetition(liste, std::move(mot), debut, fin);
        }

        // Every atom, found or not, is listed once as typed.
        auto marque = std::make_unique<MotResultatAmbi>(texteAtome, UniChaine(), UniChaine(), kMasqueMotHorsDico,
                                                        kMotResNormal, masqueLangues);
        marque->MetsDebut(debut);
        marque->MetsFin(fin);
        liste.Ajoute(marque.get());
        marque.release();

        if (!phonetique || longueur <= kLongueurMinApprochee)
            continue;
        std::list<Mot *> sons;
        StLibereMots<std::list<Mot *>> liberationSons{sons};
        if (exact) {
            // The words pronounced like those found for the atom as it is written.
            for (Mot *m : liste) {
                if (!m || Debut(m) != debut || Fin(m) != fin ||
                    !m->ChaineMot().Egal(texteAtome, UniChaine::kMalgrayCasse))
                    continue;
                if (MotResultatImpl const *impl = Impl(m))
                    sons.splice(sons.end(), impl->DonneMotsHomophones(this));
            }
        } else if (AtomePhonetisable(atome.texte)) {
            // Not found as written: the words pronounced as it would be.
            int32_t const langue = LanguePhonetique(masqueLangues);
            std::shared_ptr<rdicophon::GenerateurPhonetique> const generateur = DonneGenerateurPhonetique(langue);
            RecherchePhonetique *recherche = DonneRecherchePhonetique(langue);
            if (generateur && recherche) {
                auto const transcriptions = generateur->Genere(DonneContextePerso(), atome.texte, kMaxTranscriptions);
                StRendsChercheur pret{*recherche, recherche->PreteChercheur()};
                if (pret.chercheur) {
                    ChercheurPhonetique::Options options;
                    options.InsereOuRemplace(::PhonetiqueProvientDeGenerateur, 1);
                    options.InsereOuRemplace(::RechercheApproximative, 1);
                    for (auto const &transcription : transcriptions) {
                        nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> formes;
                        pret.chercheur->ChercheFormes(transcription.second, formes, options);
                        for (auto const &forme : formes)
                            if (Mot *m = CreeMotResultatPourForme(forme, 0, atome.texte))
                                sons.push_back(m);
                    }
                }
            }
        }
        while (!sons.empty()) {
            std::unique_ptr<Mot> mot(sons.front());
            sons.pop_front();
            if (mot)
                AjouteSaufRepetition(liste, std::move(mot), debut, fin);
        }
    }
}

void InterfaceRovavoImpl::DonneListeMotsPertinentLocution(nbk::ChaineN const &texte,
                                                          nbk::ListeC<InterfaceRovavo_MotResultat *> &liste,
                                                          bool proches, bool plausibles, bool, bool phonetique,
                                                          bool rechercheDictionnaire, unsigned masqueLangues)
{
    ListeSortie travail;
    StLibereMots<ListeSortie> liberation{travail};
    AnalyseLocution(texte, travail, proches, plausibles, phonetique, rechercheDictionnaire, masqueLangues);

    // The former results stay the caller's: only the list is emptied.
    liste.Vide();
    std::vector<Mot const *> ignores;
    std::vector<Mot *> gardes;
    for (Mot *m : travail) {
        MotResultatImpl const *impl = Impl(m);
        if (plausibles && impl && impl->EstIgnorePourPertinenceDansLocution() &&
            !(m->MasqueFormat() & kMasqueMotHorsDico))
            ignores.push_back(m);
        else
            gardes.push_back(m);
    }
    auto const rareCommeIgnore = [&ignores](Mot const *m) {
        if (!m || m->DonneFreqTotaleDuMot() >= kFrequenceMinPertinence)
            return false;
        UniChaine const ecrit = m->ChaineMot();
        return std::any_of(ignores.begin(), ignores.end(), [&ecrit](Mot const *i) {
            return ecrit.Egal(i->ChaineMot(), UniChaine::kMalgrayAccent | UniChaine::kMalgrayCasse);
        });
    };
    if (!ignores.empty())
        std::erase_if(gardes, rareCommeIgnore);

    // What the caller receives leaves the working list; the rest is deleted with it.
    std::set<Mot *> const donnes(gardes.begin(), gardes.end());
    for (Mot *&m : travail)
        if (donnes.count(m) != 0)
            m = nullptr;
    for (Mot *m : gardes)
        liste.Ajoute(m);
}

InterfaceRovavo_MotResultat *InterfaceRovavoImpl::DonneMotLePlusPertinentPourLocution(UniChaine const &locution,
                                                                                      eLangue langue)
{
    std::unique_ptr<CtrlCorrSimple> const ctrl = CtrlCorrSimple::CreeInstance(DonneContextePerso(), langue);
    if (!ctrl)
        return nullptr;
    std::vector<std::unique_ptr<Mot>> mots;
    ctrl->AnalyseEtCollecteMots(locution, mots);
    std::erase_if(mots, [](std::unique_ptr<Mot> const &m) { return !PeutEtreMotPertinent(m.get()); });
    if (mots.empty())
        return nullptr;

    // Favoured categories first, then the most frequent, then by canonical form.
    struct Cles {
        bool favorise;
        int32_t frequence;
        nbk::ChaineN forme;
    };
    std::vector<std::pair<Cles, std::unique_ptr<Mot>>> tries;
    for (std::unique_ptr<Mot> &m : mots) {
        Cles cles{Impl(m.get())->ACategAFavoriserMotLePlusPertinent(), m->DonneFreqTotaleDuMot(),
                  nbk::ChaineN(m->FormeCanonique().Texte())};
        tries.emplace_back(std::move(cles), std::move(m));
    }
    nbk::TriChaineNLocale const tri;
    std::stable_sort(tries.begin(), tries.end(), [&tri](auto const &a, auto const &b) {
        if (a.first.favorise != b.first.favorise)
            return a.first.favorise;
        if (a.first.frequence != b.first.frequence)
            return a.first.frequence > b.first.frequence;
        return tri.Compare(a.first.forme, b.first.forme) < 0;
    });
    auto const choisi = std::find_if(tries.begin(), tries.end(), [&locution](auto const &p) {
        return p.second->ChaineMot().Egal(locution, UniChaine::kMalgrayCasse) && p.second->NoMot() != 0;
    });
    return (choisi != tries.end() ? choisi : tries.begin())->second.release();
}

InterfaceRovavo_MotResultat *
InterfaceRovavoImpl::DonneMotLePlusPertinentSansAnalSyn(UniChaine const &locution,
                                                       InterfaceRovavo_MotResultat const *reference, eLangue langue)
{
    auto const indice = static_cast<uint32_t>(langue);
    unsigned const masque = indice < 32 ? 1u << indice : 0u;
    ListeSortie pertinents;
    StLibereMots<ListeSortie> liberation{pertinents};
    DonneListeMotsPertinentLocution(nbk::ChaineN(locution.Texte()), pertinents, false, false, false, false, true,
                                    masque);

    std::list<Mot *> candidats;
    for (Mot *&m : pertinents) {
        if (PeutEtreMotPertinent(m)) {
            candidats.push_back(m);
            m = nullptr;
        }
    }
    StLibereMots<std::list<Mot *>> liberationCandidats{candidats};
    if (candidats.empty())
        return nullptr;
    OrdreMotPertinent().Trie(candidats);
    if (reference) {
        auto const equivalent = [reference](Mot const *m) { return m->CategEquivalente(reference, true); };
        if (std::any_of(candidats.begin(), candidats.end(), equivalent)) {
            for (auto it = candidats.begin(); it != candidats.end();) {
                if (equivalent(*it)) {
                    ++it;
                } else {
                    delete *it;
                    it = candidats.erase(it);
                }
            }
        }
    }
    auto const choisi = ChoisisMotPertinent(candidats, locution);
    Mot *const resultat = *choisi;
    candidats.erase(choisi);
    return resultat;
}
