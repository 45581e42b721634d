// What a segment result says of the words of its current tree and of its
// prisms: where given words occur, the prism detections stored by the analyser
// and those computed on demand, the breaks, the walk of the words with what is
// built on it (repetition triggers, incoherences, text statistics), and the
// numbering of the analyses.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/results/AccumulateurLisibilite.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/JetonsPhrase.h"
#include "libparlance/types/JetonsSegment.h"
#include "libparlance/types/PhraseAnalysee.h"
#include "libparlance/results/ValeursMotsSegment.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/text/TestsCaracteres.h"
#include "libparlance/text/UnitesASCII.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/StatistiquesTexte.h"

namespace {

// The prism stands for a real category, not for "every detection" (the
// identifiers 0 to 3 of the common table).
bool EstVraiPrisme(IdPrisme prisme)
{
    return prisme.DonneMot() >= 4 || (prisme.DonneMot() & 3) != 0;
}

// Whether a detection shown under filtre falls under the prism asked: the
// prism's filter, one of its descendants or one of its ancestors.
bool EstSousFiltre(Filtre const *filtre, Filtre const *filtrePrisme)
{
    return filtre != nullptr && filtrePrisme != nullptr &&
           (filtre->DescendantDeOuEgal(filtrePrisme) || filtrePrisme->DescendantDe(filtre));
}

// Whether a prism lies under another (EstSousFiltre of their filters), kept by
// each thread from one segment to the next: the count asks it of the few
// prisms the words choose from, for every segment of every sentence, and
// finding a module's filter walks the registry. The filters of a module never
// change, so an answer holds while the same modules are registered: the memo
// is dropped when the registry's generation or the module of either language
// differs from what it was computed with.
class MemoSousPrisme {
public:
    static MemoSousPrisme &DuFil()
    {
        thread_local MemoSousPrisme memo;
        return memo;
    }

    // Makes the memo good for the registry as it stands.
    void Verifie()
    {
        uint64_t const generation = libparlance::GenerationModulesDeLangue();
        LibparlanceAbs const *const francais = DonneModuleDeLangue(eLangue::Francais);
        LibparlanceAbs const *const anglais = DonneModuleDeLangue(eLangue::Anglais);
        if (generation == generationVue && francais == francaisVu && anglais == anglaisVu)
            return;
        entrees.fill(Entree{});
        generationVue = generation;
        francaisVu = francais;
        anglaisVu = anglais;
    }

    // 0 when not known, else 1 (not under) or 2 (under).
    uint8_t Cherche(IdPrisme prisme, IdPrisme id) const
    {
        Entree const &e = entrees[Place(prisme, id)];
        return e.etat != 0 && e.prisme == prisme.DonneMot() && e.id == id.DonneMot() ? e.etat : 0;
    }

    void Garde(IdPrisme prisme, IdPrisme id, bool sous)
    {
        entrees[Place(prisme, id)] = Entree{prisme.DonneMot(), id.DonneMot(), static_cast<uint8_t>(sous ? 2 : 1)};
    }

private:
    struct Entree {
        uint16_t prisme = 0;
        uint16_t id = 0;
        uint8_t etat = 0;
    };
    static constexpr std::size_t kNbEntrees = 256;

    static std::size_t Place(IdPrisme prisme, IdPrisme id)
    {
        return (static_cast<std::size_t>(id.DonneMot()) * 0x9E37u + prisme.DonneMot()) % kNbEntrees;
    }

    std::array<Entree, kNbEntrees> entrees{};
    uint64_t generationVue = 0;
    LibparlanceAbs const *francaisVu = nullptr;
    LibparlanceAbs const *anglaisVu = nullptr;
};

bool EstSousPrisme(Filtre const *filtre, IdPrisme prisme)
{
    return !EstVraiPrisme(prisme) || EstSousFiltre(filtre, FiltrePourId(prisme));
}

// A detection lying mostly in a dialogue is left out for the filters that ask
// it: all its tokens but two at most, or four fifths of them.
bool EstSurtoutEnDialogue(int nbEnDialogue, int nbJetons)
{
    return nbEnDialogue > 0 && (nbEnDialogue >= nbJetons - 2 || nbEnDialogue >= nbJetons * 8 / 10);
}

// Whether the detections of a filter are dropped when they lie mostly in a
// dialogue: always for the logical hinges, under the style pane's dialogue
// setting for the style prisms, never otherwise.
bool ACouperPourDialogues(Filtre const *filtre, ContextePerso const &contexte)
{
    if (filtre->DonneId() == IdPrisme(ePrismeCharnieres))
        return true;
    Filtre const *style = FiltrePourId(IdPrisme(ePrismeStyle));
    return style != nullptr && filtre != style && filtre->DescendantDe(style) &&
           contexte.DonneReglagesLing().FiltreDialoguesStyle();
}

constexpr IdPrisme kPrismeTonVexant = IdPrisme(ePrismeTonVexant);

bool EstDetectionTonVexant(DetectPrisme const *d)
{
    Filtre const *f = d->DonneFiltre();
    Filtre const *affiche = f != nullptr ? f->DonneFiltreAffiche() : nullptr;
    return affiche != nullptr && affiche->DonneId() == kPrismeTonVexant;
}

// The vexing tone is a mark of the whole segment, shown once: whether it is
// to be marked for the prism asked, when no stored detection shows it.
bool TonVexantAMarquer(JetonsSegment const &jetons, IdPrisme prisme, std::vector<DetectPrisme *> const &stockees)
{
    if (!jetons.DonneTonVexant())
        return false;
    Filtre const *filtrePrisme = EstVraiPrisme(prisme) ? FiltrePourId(prisme) : nullptr;
    Filtre const *tonVexant = FiltrePourId(kPrismeTonVexant);
    bool const demande = !EstVraiPrisme(prisme) ||
                         (filtrePrisme != nullptr && tonVexant != nullptr && tonVexant->DescendantDeOuEgal(filtrePrisme));
    return demande && std::ranges::none_of(stockees, EstDetectionTonVexant);
}

InfoMotImpl *EnImpl(InfoMot *mot)
{
    return static_cast<InfoMotImpl *>(mot);
}

// Words and letters-and-digits counted for one language. Without the letters
// (a count of words only), a word kept out of the count is not read at all.
struct Comptes {
    bool avecLettres = true;
    uint32_t mots = 0;
    uint32_t alphanumeriques = 0;
    // The sentence's displayed text and tokens, lent once for a walk (Lis):
    // a word's text is then found with no call on the sentence.
    bool lus = false;
    std::u16string_view texteLu;
    std::span<JetonPhrase const> jetonsLus;
    // A word read in the lent text may be classed eight units at a time.
    bool parHuit = false;

    void Lis(PhraseAnalysee const &phrase)
    {
        lus = phrase.PreteTexteEtJetons(texteLu, jetonsLus);
        parHuit = lus && !unites_ascii::UnParUn();
    }

    // The words of a text read in the lent one: a text of one to eight ASCII
    // letters (most words) is one word, found with one test of the eight
    // units from its start when the lent text holds them all; any other text
    // is read unit by unit.
    uint64_t NbMotsDansLu(std::u16string_view texte) const
    {
        std::size_t const n = texte.size();
        if (parHuit && n - 1 < 8 && texte.data() + 8 <= texteLu.data() + texteLu.size()) {
            unsigned const tous = (1u << n) - 1;
            if ((unites_ascii::MasqueLettres8(texte.data()) & tous) == tous)
                return 1;
        }
        return chaineling::CompteNbMotsDans(texte);
    }

    void Ajoute(PhraseAnalysee const &phrase, int debut, int fin, InfoMotImpl const *mot)
    {
        bool const horsCompte = mot != nullptr && mot->EstHorsCompte();
        if (horsCompte && !avecLettres)
            return;
        // Read in place where the sentence lends its text: this runs for every
        // word of every sentence.
        if (lus && debut >= 0 && debut <= fin && static_cast<std::size_t>(fin) < jetonsLus.size()) {
            std::u16string_view const texte = GraphieCouranteDansTexte(texteLu, jetonsLus, debut, fin);
            Compte(texte, NbMotsDansLu(texte), mot, horsCompte);
            return;
        }
        std::u16string_view texte;
        if (phrase.PreteGraphieCouranteDeA(debut, fin, texte))
            Compte(texte, chaineling::CompteNbMotsDans(texte), mot, horsCompte);
        else
            AjouteCopie(phrase, debut, fin, mot, horsCompte);
    }

    // Where the sentence does not lend the text: a copy of it, out of the
    // path every word takes.
    [[gnu::noinline]] void AjouteCopie(PhraseAnalysee const &phrase, int debut, int fin, InfoMotImpl const *mot,
                                       bool horsCompte)
    {
        nbk::ChaineN const copie = phrase.DonneGraphieCouranteDeA(debut, fin);
        std::u16string_view const texte = copie.Prete();
        Compte(texte, chaineling::CompteNbMotsDans(texte), mot, horsCompte);
    }

    void Compte(std::u16string_view texte, uint64_t nbMotsTexte, InfoMotImpl const *mot, bool horsCompte)
    {
        auto nbMots = static_cast<uint32_t>(nbMotsTexte);
        // A text of one word is one word either way: the word is asked only
        // for the texts of several.
        if (horsCompte)
            nbMots = 0;
        else if (nbMots > 1 && mot != nullptr && mot->CompteCommeUnMot())
            nbMots = 1;
        mots += nbMots;
        if (avecLettres)
            alphanumeriques += static_cast<uint32_t>(chaineling::CompteNbAlphanumeriquesDans(texte));
    }

    void VersCompteurs(CompteursTexte &c, eLangue langue) const
    {
        c.nbMots += mots;
        if (langue == eLangue::Francais) {
            c.nbMotsFR += mots;
            c.nbAlphanumeriquesFR += alphanumeriques;
        } else if (langue == eLangue::Anglais) {
            c.nbMotsEN += mots;
            c.nbAlphanumeriquesEN += alphanumeriques;
        } else {
            c.nbAlphanumeriquesAutres += alphanumeriques;
        }
    }
};

// The words of a segment's text (and their letters, as comptes asks): those
// of its current tree when it was analysed, else those of its tokens' runs.
// One word record of the current tree met in a walk of its units. A word
// spread over a unit is met once per word record; the words of one unit that
// share a start are counted once (dernierDebut: the last start counted).
void CompteMotRencontre(Comptes &comptes, PhraseAnalysee const &phrase, int debut, int fin, InfoMotImpl const *mot,
                        bool graphieCourante, int &dernierDebut)
{
    if (debut == dernierDebut)
        return;
    if (mot == nullptr || mot->DonneClasseAffichage(graphieCourante) != 6)
        comptes.Ajoute(phrase, debut, fin, mot);
    dernierDebut = debut;
}

void CompteTexte(ResAnalyseImpl const &r, PhraseAnalysee const &phrase, JetonsSegment const &jetons, Comptes &comptes)
{
    comptes.Lis(phrase);
    if (r.DonneNbAnalyses() > 0) {
        int dernierDebut = -1;
        r.PourChaqueInfoMotArbreCourant(r.DonneAffichesArbreCourant(),
                                        [&](std::size_t, bool g, int debut, int fin, int, InfoMot *mot) {
                                            CompteMotRencontre(comptes, phrase, debut, fin, EnImpl(mot), !g,
                                                               dernierDebut);
                                        });
        return;
    }
    for (auto it = jetons.beginIntervalles(); it != jetons.endIntervalles(); ++it)
        comptes.Ajoute(phrase, boost::icl::first(*it), boost::icl::last(*it), nullptr);
}

} // namespace

// ---- Tokens of words ----

std::vector<int> ResAnalyseImpl::DonneJetonsAvecMots(std::set<InfoMot *> const &mots) const
{
    std::set<IdMot> identites;
    for (InfoMot const *mot : mots) {
        IdMot id;
        mot->DonneIdentDicoEtNoMot(id, false);
        identites.insert(id);
    }
    return DonneJetonsAvecNoMots(identites, false, true);
}

std::vector<int> ResAnalyseImpl::DonneJetonsAvecMotsTus(std::vector<MotIgnore const *> const &mots) const
{
    std::set<IdMot> identites;
    for (MotIgnore const *mot : mots)
        if (auto const *impl = dynamic_cast<MotIgnoreImpl const *>(mot))
            identites.insert(impl->DonneIdMot());
    return DonneJetonsAvecNoMots(identites, true, false);
}

std::vector<int>
ResAnalyseImpl::DonneJetonsCorrespondants(std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const &resultats,
                                          bool identiteRepresentant, bool identiteMot) const
{
    std::set<IdMot> identites;
    for (auto const &r : resultats)
        if (r)
            identites.insert(IdMot(r->IdentDico(), r->NoMot()));
    return DonneJetonsAvecNoMots(identites, identiteRepresentant, identiteMot);
}

std::vector<int> ResAnalyseImpl::DonneJetonsAvecNoMots(std::set<IdMot> const &identites, bool identiteRepresentant,
                                                       bool identiteMot) const
{
    std::vector<int> jetons;
    if (nbAnalyses == 0 || jetonsSegment == nullptr)
        return jetons;
    for (int t : *jetonsSegment) {
        std::set<InfoMot *> mots;
        DonneLesMots(t, mots);
        std::set<IdMot> ids;
        for (InfoMot const *mot : mots) {
            if (identiteMot) {
                IdMot id;
                mot->DonneIdentDicoEtNoMot(id, false);
                ids.insert(id);
            }
            if (identiteRepresentant) {
                IdMot id;
                mot->DonneIdentDicoEtNoMot(id, true);
                ids.insert(id);
            }
        }
        if (std::ranges::any_of(ids, [&identites](IdMot const &id) { return identites.contains(id); }))
            jetons.push_back(t);
    }
    return jetons;
}

// ---- Prism detections and breaks ----

void ResAnalyseImpl::DetectionsPrisme(std::vector<DetectPrisme *> &sortie, IdPrisme prisme, int arbre) const
{
    if (nbAnalyses == 0 || !VerifieNoA(arbre))
        return;
    InfoArbre const &info = infosArbres[arbre];
    for (int i = 0; i < info.nbBornesPrisme; ++i) {
        BornePrisme *d = info.bornesPrisme[i];
        Filtre const *filtre = d->DonneFiltre();
        Filtre const *affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
        if (!EstSousPrisme(affiche, prisme))
            continue;
        if (affiche != nullptr && phraseAnalysee != nullptr &&
            ACouperPourDialogues(affiche, phraseAnalysee->DonneContextePerso())) {
            int nbEnDialogue = 0;
            for (int j = d->DonneDebut(); j < d->DonneFin(); ++j)
                nbEnDialogue += EstDansDialoguePourArbre(j, arbre) ? 1 : 0;
            if (EstSurtoutEnDialogue(nbEnDialogue, d->DonneFin() - d->DonneDebut()))
                continue;
        }
        sortie.push_back(d);
    }
}

void ResAnalyseImpl::DetectionsPrisme(std::vector<DetectPrisme *> &stockees,
                                      std::vector<std::unique_ptr<DetectPrisme>> &volatiles, IdPrisme prisme) const
{
    DetectionsPrisme(stockees, prisme, noArbreCourant);
    DetectionsPrismeVolatiles(volatiles, prisme, stockees);
}

template <class FMarque, class FUnite, class FMots>
void ResAnalyseImpl::ParcoursPrismesVolatiles(IdPrisme prisme, std::vector<DetectPrisme *> const &stockees,
                                              FMarque &&marque, FUnite &&unite, FMots &&mots) const
{
    if (jetonsSegment != nullptr && TonVexantAMarquer(*jetonsSegment, prisme, stockees))
        marque(jetonsSegment->JetonDebut(), jetonsSegment->JetonFin(), kPrismeTonVexant);
    if (nbAnalyses == 0)
        return;

    // One list for the units' prisms, emptied for each.
    std::vector<IdPrisme> ids;
    // The run of the segment's tokens the walk is in (first, last), when known.
    std::pair<int, int> const *run = nullptr;
    // No spelling chosen anywhere (most results): no unit need ask for one.
    bool const sansChoix = choixGraphie.empty();
    auto const parUnite = [&](int a, bool aMoi) {
        int b = 0;
        bool g = true;
        if (aMoi) {
            if (sansChoix || DonneChoixGraphie(a) == -1) {
                b = noArbreCourant;
            } else {
                InfoAmbig const *ambig = DonneInfoAmbig(a);
                b = ambig != nullptr ? ambig->noArbreChoisi : noArbreCourant;
                g = false;
            }
        }

        ids.clear();
        DonneFiltresPourArbre(a, b, g, prisme, ids, correcteur::analyse::kInclureSelonReglages);
        if (!ids.empty())
            unite(a, aMoi, ids);
        // DonneNbMotsPourArbre, whose checks the unit has passed; a unit
        // without words has nothing to hand.
        if (!aMoi || !VerifieNoA(b))
            return;
        Affiche const *affiche = DonneAffiche(a, b);
        if (affiche == nullptr)
            return;
        // The unit's i-th word as DonneInfoMotPourArbre(a, b, i, ...) gives
        // it. Within a run of the segment's, the run and the unit are known:
        // the record is read in the unit, with no search of the run.
        auto const mot = [&](int i, int *premierMot, int *dernierMot) -> InfoMot * {
            if (run == nullptr)
                return DonneInfoMotPourArbre(a, b, i, premierMot, dernierMot);
            if (affiche->fonction == nullptr) {
                if (i < 0 || i >= affiche->NbMots())
                    return nullptr;
                MotAffiche const &m = affiche->DonneMotsAffiche()[i];
                if (premierMot != nullptr)
                    *premierMot = m.jeton;
                if (dernierMot != nullptr)
                    *dernierMot = m.jetonFin - 1;
                return m.infoMot;
            }
            // In the current tree the walk stops at a unit's first token of
            // the run: that is where DonneDebutAffiche would stop too. The
            // end is DonneFinAffiche's, read in place: this runs for every
            // word of every sentence.
            if (premierMot != nullptr)
                *premierMot = b == noArbreCourant ? a : DonneDebutAffiche(a, b, run->first);
            if (dernierMot != nullptr) {
                Affiche *const *const unites = infosArbres[b].affiches;
                int const limite = std::min(run->second + 1, jetonFin);
                int fin = a;
                while (fin + 1 < limite && unites[fin + 1 - jetonDebut] == affiche)
                    ++fin;
                *dernierMot = fin;
            }
            return affiche->DonneInfoMotUnique();
        };
        mots(a, b, g, affiche->NbMots(), NoArbreEstValide(b), mot);
    };
    // The units of the current tree as DonneAffichesArbreCourant lists them (a
    // unit's first token in each of the segment's runs), found in place: the
    // list is not built for a walk of every segment, and a token of the runs
    // is the segment's own unless the segment is inactive.
    if (jetonsSegment != nullptr && VerifieNoA(noArbreCourant)) {
        bool const aMoi = !jetonsSegment->EstInactif();
        for (auto it = jetonsSegment->beginIntervalles(); it != jetonsSegment->endIntervalles(); ++it) {
            int const premier = boost::icl::first(*it);
            int const dernier = boost::icl::last(*it);
            std::pair<int, int> const bornes(premier, dernier);
            run = &bornes;
            for (int j = premier; j <= dernier; ++j)
                if (j == premier || DonneAffiche(j, noArbreCourant) != DonneAffiche(j - 1, noArbreCourant))
                    parUnite(j, aMoi);
            run = nullptr;
        }
        return;
    }
    for (int a : DonneAffichesArbreCourant())
        parUnite(a, jetonsSegment != nullptr && jetonsSegment->JetonAMoi(a));
}

void ResAnalyseImpl::DetectionsPrismeVolatiles(std::vector<std::unique_ptr<DetectPrisme>> &volatiles, IdPrisme prisme,
                                               std::vector<DetectPrisme *> const &stockees) const
{
    auto ajoute = [&volatiles](int debut, int fin, IdPrisme id) {
        volatiles.push_back(std::make_unique<BornePrisme>(debut, fin, id, 0));
    };
    // The unit's extent is looked for only when it has a detection to bear.
    auto unite = [&](int a, bool aMoi, std::vector<IdPrisme> const &ids) {
        int debut = a;
        int fin = a + 1;
        int premier = 0;
        int finIntervalle = 0;
        if (aMoi && NoArbreEstValide(noArbreCourant) &&
            jetonsSegment->DonneIntervalleDeJetonsALaPos(a, premier, finIntervalle)) {
            debut = DonneDebutAffiche(a, noArbreCourant, premier);
            fin = DonneFinAffiche(a, noArbreCourant, finIntervalle) + 1;
        }
        for (IdPrisme id : ids)
            ajoute(debut, fin, id);
    };
    // One list for the words' prisms, emptied for each.
    std::vector<IdPrisme> prismesMot;
    auto mots = [&](int, int, bool g, int nbMots, bool prismes, auto const &motDeLUnite) {
        if (!prismes)
            return;
        for (int i = 0; i < nbMots; ++i) {
            InfoMot *mot = motDeLUnite(i, nullptr, nullptr);
            if (mot == nullptr)
                continue;
            prismesMot.clear();
            EnImpl(mot)->DonnePrismes(g, prisme, prismesMot);
            if (prismesMot.empty())
                continue;
            // The word's extent, for the few words that bear a prism.
            int premierMot = 0;
            int dernierMot = 0;
            motDeLUnite(i, &premierMot, &dernierMot);
            for (IdPrisme id : prismesMot)
                ajoute(premierMot, dernierMot + 1, id);
        }
    };
    ParcoursPrismesVolatiles(prisme, stockees, ajoute, unite, mots);
}

void ResAnalyseImpl::ComptePrismes(std::vector<DetectPrisme *> &stockees, IdPrisme prisme, FonctionPrisme const &compte,
                                   int *mots) const
{
    DetectionsPrisme(stockees, prisme, noArbreCourant);
    // The words are counted as DonneStatsNbMots counts them: the walk of the
    // current tree visits the same words in the same order.
    bool const compteMots = mots != nullptr && phraseAnalysee != nullptr && jetonsSegment != nullptr;
    if (compteMots && nbAnalyses == 0)
        *mots += DonneStatsNbMots();
    Comptes comptes;
    comptes.avecLettres = false;
    if (compteMots)
        comptes.Lis(*phraseAnalysee);
    int dernierDebut = -1;
    std::vector<IdPrisme> prismesMot;
    // A word that names the prisms it chooses from is asked its prisms only
    // when one of them lies under the prism asked or above it: most words'
    // categories and tenses lie in other branches. The answers for the first
    // few of those prisms met are kept for the walk.
    bool const vraiPrisme = EstVraiPrisme(prisme);
    MemoSousPrisme *memo = nullptr;
    Filtre const *filtrePrisme = nullptr;
    bool filtrePrismeCherche = false;
    auto const sousPrisme = [&](IdPrisme id) {
        if (memo == nullptr) {
            memo = &MemoSousPrisme::DuFil();
            memo->Verifie();
        }
        if (uint8_t const connu = memo->Cherche(prisme, id); connu != 0)
            return connu == 2;
        if (!filtrePrismeCherche) {
            filtrePrisme = FiltrePourId(prisme);
            filtrePrismeCherche = true;
        }
        bool const sous = filtrePrisme != nullptr && EstSousFiltre(FiltrePourId(id), filtrePrisme);
        memo->Garde(prisme, id, sous);
        return sous;
    };
    auto const peutRepondre = [&](InfoMotImpl const &mot) {
        if (!vraiPrisme)
            return true;
        InfoMotImpl::PrismesPossibles const possibles = mot.DonnePrismesPossibles();
        if (possibles.nombre < 0)
            return true;
        for (int k = 0; k < possibles.nombre; ++k)
            if (sousPrisme(possibles.ids[k]))
                return true;
        return false;
    };
    auto unite = [&compte](int, bool, std::vector<IdPrisme> const &ids) {
        for (IdPrisme id : ids)
            compte(id);
    };
    auto motsUnite = [&](int a, int, bool g, int nbMots, bool prismes, auto const &motDeLUnite) {
        if (!prismes && !compteMots)
            return;
        for (int i = 0; i < nbMots; ++i) {
            int debut = a;
            int fin = a;
            InfoMot *mot = compteMots ? motDeLUnite(i, &debut, &fin) : motDeLUnite(i, nullptr, nullptr);
            InfoMotImpl const *impl = EnImpl(mot);
            if (compteMots)
                CompteMotRencontre(comptes, *phraseAnalysee, debut, fin, impl, g, dernierDebut);
            if (!prismes || impl == nullptr || !peutRepondre(*impl))
                continue;
            prismesMot.clear();
            impl->DonnePrismes(g, prisme, prismesMot);
            for (IdPrisme id : prismesMot)
                compte(id);
        }
    };
    // Most segments have one tree with no spelling chosen: every unit is then
    // read in the current tree, in its corrected form, and the walk below
    // does what the general one does for that case in one loop, with no
    // handing of each unit and word through the walk's functions. This runs
    // for every segment of every sentence the e-mail check counts.
    bool const direct = nbAnalyses > 0 && jetonsSegment != nullptr && VerifieNoA(noArbreCourant) &&
                        choixGraphie.empty();
    if (!direct) {
        ParcoursPrismesVolatiles(
            prisme, stockees, [&compte](int, int, IdPrisme id) { compte(id); }, unite, motsUnite);
    } else {
        if (TonVexantAMarquer(*jetonsSegment, prisme, stockees))
            compte(kPrismeTonVexant);
        int const b = noArbreCourant;
        bool const aMoi = !jetonsSegment->EstInactif();
        // NoArbreEstValide(b), which nothing in the walk changes.
        bool const prismes = aMoi && NoArbreEstValide(b);
        Affiche *const *const unites = infosArbres[b].affiches;
        std::vector<IdPrisme> ids;
        for (auto it = jetonsSegment->beginIntervalles(); it != jetonsSegment->endIntervalles(); ++it) {
            int const premier = boost::icl::first(*it);
            int const dernier = boost::icl::last(*it);
            int const limite = std::min(dernier + 1, jetonFin);
            Affiche const *precedente = nullptr;
            for (int a = premier; a <= dernier; ++a) {
                Affiche const *const affiche = unites[a - jetonDebut];
                if (a != premier && affiche == precedente)
                    continue;
                precedente = affiche;
                // The hook is asked at every unit, an empty token's too, as
                // the general walk asks it; an inactive segment's units are
                // asked in tree 0.
                ids.clear();
                DonneFiltresPourArbre(a, aMoi ? b : 0, true, prisme, ids, correcteur::analyse::kInclureSelonReglages);
                for (IdPrisme id : ids)
                    compte(id);
                if (!aMoi || affiche == nullptr || (!prismes && !compteMots))
                    continue;
                bool const unMot = affiche->fonction != nullptr;
                int const nbMotsUnite = affiche->NbMots();
                for (int i = 0; i < nbMotsUnite; ++i) {
                    InfoMotImpl const *impl = nullptr;
                    int debut = a;
                    int fin = a;
                    if (unMot) {
                        impl = affiche->DonneInfoMotUnique();
                        // The unit's last token within the run.
                        if (compteMots)
                            while (fin + 1 < limite && unites[fin + 1 - jetonDebut] == affiche)
                                ++fin;
                    } else {
                        MotAffiche const &m = affiche->DonneMotsAffiche()[i];
                        impl = m.infoMot;
                        debut = m.jeton;
                        fin = m.jetonFin - 1;
                    }
                    if (compteMots)
                        CompteMotRencontre(comptes, *phraseAnalysee, debut, fin, impl, true, dernierDebut);
                    if (!prismes || impl == nullptr || !peutRepondre(*impl))
                        continue;
                    prismesMot.clear();
                    impl->DonnePrismes(true, prisme, prismesMot);
                    for (IdPrisme id : prismesMot)
                        compte(id);
                }
            }
        }
    }
    if (compteMots && nbAnalyses > 0)
        *mots += static_cast<int>(comptes.mots);
}

void ResAnalyseImpl::DonneRuptures(std::vector<DetectPrisme *> &sortie) const
{
    for (int i = 0; i < nbRuptures; ++i)
        if (jetonsSegment != nullptr && jetonsSegment->JetonAMoi(ruptures[i]->DonneDebut()))
            sortie.push_back(ruptures[i]);
}

// ---- Walks of the current tree ----

void ResAnalyseImpl::PourChaqueInfoMotArbreCourant(std::vector<int> const &jetons, FonctionInfoMot const &f) const
{
    if (nbAnalyses == 0 || jetonsSegment == nullptr)
        return;
    for (std::size_t p = 0; p < jetons.size(); ++p) {
        int const t = jetons[p];
        if (!jetonsSegment->JetonAMoi(t))
            continue;
        int n = noArbreCourant;
        bool g = false;
        if (DonneChoixGraphie(t) != -1) {
            InfoAmbig const *ambig = DonneInfoAmbig(t);
            n = ambig != nullptr ? ambig->noArbreChoisi : noArbreCourant;
            g = true;
        }
        if (n < 0 || n >= nbAnalyses)
            continue;
        int const nbMots = DonneNbMotsPourArbre(t, n);
        for (int i = 0; i < nbMots; ++i) {
            int debut = t;
            int fin = t;
            InfoMot *mot = DonneInfoMotPourArbre(t, n, i, &debut, &fin);
            f(p, g, debut, fin, i, mot);
        }
    }
}

std::vector<correcteur::incremental::ElementDeclencheurLocal>
ResAnalyseImpl::DonneDeclencheursArbreCourant(std::vector<int> const &jetons) const
{
    std::vector<correcteur::incremental::ElementDeclencheurLocal> declencheurs;
    declencheurs.reserve(static_cast<std::size_t>(DonneNbMotsArbreCourant()));
    // The settings come from the sentence's context: a sentence without
    // controller has none, and so no repetition to watch.
    if (phraseAnalysee == nullptr || phraseAnalysee->DonneCtrlCorr() == nullptr)
        return declencheurs;
    ReglagesLing const &reglages = phraseAnalysee->DonneContextePerso().DonneReglagesLing();
    bool const filtreDialogues = reglages.FiltreDialoguesStyle();
    bool const filtreIntelligent = reglages.RepetitionsFiltreIntelligent();
    bool const memeFamille = reglages.RepetitionsMotsMemeFamille();
    // Indexed by the word's class: nouns, adjectives and verbs are left out
    // as the settings say.
    bool const exclus[7] = {false, false, !reglages.RepetitionsInclNoms(), !reglages.RepetitionsInclAdjectifs(),
                            !reglages.RepetitionsInclVerbes(), false, false};

    PourChaqueInfoMotArbreCourant(jetons, [&](std::size_t, bool g, int debut, int, int, InfoMot *motBrut) {
        InfoMotImpl const *mot = EnImpl(motBrut);
        if (mot == nullptr)
            return;
        if (!(memeFamille ? mot->EstCandidatRepetitionFamille() : mot->EstCandidatRepetition()))
            return;
        if (filtreDialogues && EstDansDialogue(debut))
            return;
        int const classe = mot->DonneClasse();
        if ((classe >= 0 && classe < 7 && exclus[classe]) || (filtreIntelligent && mot->EstFiltreIntelligent()))
            return;
        correcteur::incremental::ElementDeclencheurLocal e;
        e.debut = debut;
        e.marque = filtreIntelligent && mot->MarqueRepetition();
        e.indicateur = mot->IndicateurRepetition();
        e.limiteePhrase = (filtreIntelligent && mot->LimiteePhraseIntelligent()) || mot->LimiteePhrase();
        e.limiteeParagraphe = filtreIntelligent && mot->LimiteeParagraphe();
        if (memeFamille || mot->APlusieursCles()) {
            e.cles = mot->DonneClesRepetition(!g, filtreIntelligent, memeFamille);
            if (e.cles.empty())
                return;
        } else {
            CleRepetition cle = mot->DonneCleRepetition(!g, filtreIntelligent);
            if (!cle.EstValide())
                return;
            e.cles.insert(std::move(cle));
        }
        declencheurs.push_back(std::move(e));
    });
    return declencheurs;
}

std::vector<correcteur::incremental::TypeIncoherence> const &
ResAnalyseImpl::DonneIncoherencesArbreCourant(std::vector<int> const &jetons) const
{
    using correcteur::incremental::OccurrenceIncoherence;
    using correcteur::incremental::TypeIncoherence;
    using correcteur::incremental::VarianteIncoherence;
    if (incoherencesArbreCourant)
        return *incoherencesArbreCourant;

    correcteur::incremental::IterateurPhrases itPhrase;
    ControleurPhrase const *controleur = phraseAnalysee != nullptr ? phraseAnalysee->DonneCtrlCorr() : nullptr;
    if (correcteur::incremental::ConteneurTexte const *conteneur =
            controleur != nullptr ? controleur->DonneConteneurTexte() : nullptr)
        itPhrase = conteneur->DonneIterateurPhrases(phraseAnalysee);

    // Kept sorted by the variants' own order; the positions of one variant
    // sorted by display unit, one per unit (they all lie in this sentence).
    std::vector<TypeIncoherence> types;
    auto avantVariante = [](TypeIncoherence const &t, VarianteIncoherence const *v) { return t.variante->Precede(*v); };
    auto avantPosition = [](OccurrenceIncoherence const &a, OccurrenceIncoherence const &b) {
        return a.position.DonneIndexAffiche() < b.position.DonneIndexAffiche();
    };
    PourChaqueInfoMotArbreCourant(jetons, [&](std::size_t p, bool g, int, int, int i, InfoMot *mot) {
        if (mot == nullptr)
            return;
        for (VarianteIncoherence const *k : EnImpl(mot)->DonneTypesIncoherence(!g)) {
            OccurrenceIncoherence occurrence;
            occurrence.position = correcteur::incremental::IterateurAffichesTexte(itPhrase, p);
            occurrence.variante = k;
            occurrence.donnees = static_cast<uint64_t>(i);
            auto it = std::lower_bound(types.begin(), types.end(), k, avantVariante);
            if (it == types.end() || k->Precede(*it->variante)) {
                types.insert(it, TypeIncoherence{k, {occurrence}});
                continue;
            }
            auto &occurrences = it->occurrences;
            auto place = std::lower_bound(occurrences.begin(), occurrences.end(), occurrence, avantPosition);
            if (place == occurrences.end() || avantPosition(occurrence, *place))
                occurrences.insert(place, occurrence);
        }
    });
    incoherencesArbreCourant = std::move(types);
    return *incoherencesArbreCourant;
}

// ---- Statistics ----

correcteur::analyse::StatsAnalyse ResAnalyseImpl::DonneStatsAnalyses() const
{
    correcteur::analyse::StatsAnalyse stats;
    if (ReglRapideAmbig()) {
        stats.nbAnalyses = nbAnalyses;
        stats.noAnalyse = noArbreInitial;
        return stats;
    }
    for (int i = 0; i < nbAnalyses; ++i) {
        if (!infosArbres[i].arbreOK)
            continue;
        ++stats.nbAnalyses;
        if (i < noArbreInitial)
            ++stats.noAnalyse;
    }
    if (!VerifieNoA(noArbreInitial) || !infosArbres[noArbreInitial].arbreOK)
        stats.noAnalyse = 0;
    return stats;
}

int ResAnalyseImpl::DonneStatsNbMots() const
{
    if (phraseAnalysee == nullptr || jetonsSegment == nullptr)
        return 0;
    Comptes comptes;
    comptes.avecLettres = false;
    CompteTexte(*this, *phraseAnalysee, *jetonsSegment, comptes);
    return static_cast<int>(comptes.mots);
}

void ResAnalyseImpl::IncrementeDonneesLisibilite(AccumulateurLisibilite &accumulateur, int zone) const
{
    accumulateur.AjouteDonnees(donneesLisibilite, zone);
}

void ResAnalyseImpl::IncrementeStatistiquesTexte(StatistiquesTexte &stats, bool avecZone) const
{
    if (phraseAnalysee == nullptr || jetonsSegment == nullptr)
        return;
    Comptes comptes;
    CompteTexte(*this, *phraseAnalysee, *jetonsSegment, comptes);
    eLangue const langue = jetonsSegment->DonneLangue();
    comptes.VersCompteurs(stats, langue);
    if (avecZone)
        comptes.VersCompteurs(stats.Zone(phraseAnalysee->IndexZone()), langue);
}
