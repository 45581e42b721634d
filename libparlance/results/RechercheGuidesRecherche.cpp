// The guide-article search: loading and checking the permuted index, the three
// collections of occurrences, scoring, ranking and the look-ups by number.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <map>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/results/RechercheGuidesDonnees.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/types/IdMot.h"

using InfoPourForme = RechercheGuidesPropositions::InfoPourForme;
using InfoArticle = RechercheGuidesPropositions::InfoArticle;
using Resultat = RechercheGuidesPropositions::Resultat;

// DonneCheminFichierIndexPermute appends this name to the base path of the guides, so the index
// must be stored there under exactly this name.
UniChaine const RechercheGuidesPropositions::kNomFichierIndex("IndexPermute.plist", UniChaine::kCodageUTF8, -1);

namespace {

// Comparison options of the look-up of forms: ligatures, accents, case and
// typographic variants ignored.
constexpr uint32_t kOptionsFormes = 15;
// Serves each comparison of the whole query with a title: the node titles met in the walk of the
// tree, and the title words weighed in the scoring.
constexpr UniChaine::Malgray kSansAccentNiCasse = UniChaine::Malgray(6);
// Scores of the kinds of occurrence.
constexpr int32_t kScoreDico = 400;
constexpr int32_t kScoreArborescence = 100;
constexpr int32_t kScoreTitre = 200;
// Given instead of kScoreTitre, not on top of it, when the query is only the beginning of a longer
// title word: for the query « accord », the title word « accorder » earns 50 and « accord » itself
// 200.
constexpr int32_t kScoreTitreCommencant = 50;
// Applied with either sign. A text form with drapeau2 set earns 50 + 50 = 100 in an ordinary
// article and 50 - 50 = 0 in a disfavoured one; without it the form earns 50 or costs 50.
constexpr int32_t kScoreTexte = 50;
constexpr int32_t kMarqueDicoOuArborescence = 100;

void Journalise(std::string const &texte)
{
    Journalisation::AjouteEntree(DJournalisation(u"Guides"), NiveauErreur, texte.c_str());
}

// The words of a normalised text: its blanks are single spaces, none at the ends.
std::vector<UniChaine> Mots(UniChaine const &texte)
{
    // An empty text gives an empty list. Stray blanks would do no harm either, since a stretch of
    // zero length is skipped below.
    std::vector<UniChaine> mots;
    std::u16string const &t = texte.Texte();
    std::size_t debut = 0;
    // The bound is inclusive, yet the loop ends: when no blank is left, fin becomes t.size() and
    // debut moves to t.size() + 1. For « a bc » the stretches are [0,1) and [2,4), then debut is 5
    // and the loop stops.
    while (debut <= t.size()) {
        std::size_t fin = t.find(u' ', debut);
        if (fin == std::u16string::npos)
            fin = t.size();
        if (fin > debut)
            mots.emplace_back(std::u16string_view(t).substr(debut, fin - debut));
        debut = fin + 1;
    }
    return mots;
}

// A candidate offered to the ranking.
struct Classe {
    unsigned index = 0;
    RechercheGuidesPropositions::EnsembleFormes retenues;
    int32_t score = 0;
    int32_t nbFormes = 0;
    bool titreOuArborescence = false;
    // Borrowed from the candidates of the running search, not owned. The candidates must stay in
    // place and unchanged until the ranking has been emptied and its results built.
    Resultat::_ListeInfoPourForme const *collectees = nullptr;
};

// The binary min-heap on the score with a fixed capacity. Ties are settled as
// the ranking always did: a later offer equal to the smallest replaces it.
class Classement {
public:
    // The capacity must be at least 1: with 0, Offre would read the front of an empty heap.
    // TrouveArticlesPossibles returns before building a ranking when no result is asked for.
    explicit Classement(unsigned capacite) : capacite(capacite) {}

    // Keeps the best candidates with one comparison against the smallest score held. With capacity
    // 2 and scores 50 and 200 held, an offer of 40 is dropped, while one of 50 or 100 takes the
    // place of the 50.
    void Offre(Classe &&c)
    {
        if (tas.size() < capacite) {
            Pousse(std::move(c));
        } else if (tas.front().score <= c.score) {
            // The smallest goes before the new one comes in, so the heap never exceeds its
            // capacity.
            EnlevePlusPetit();
            Pousse(std::move(c));
        }
    }
    bool EstVide() const { return tas.empty(); }
    // Must not be called on an empty heap; callers test EstVide or know the heap to be full.
    // Repeated calls give the candidates by rising score, which is why the final list is built
    // backwards.
    Classe EnlevePlusPetit()
    {
        // The smallest is brought to the end, where it can be removed without shifting the others.
        // The former last element is now at the root and has to sink to its place.
        std::swap(tas.front(), tas.back());
        Classe plusPetit = std::move(tas.back());
        tas.pop_back();
        std::size_t i = 0;
        for (;;) {
            std::size_t enfant = 2 * i + 1;
            if (enfant >= tas.size())
                break;
            // The smaller of the two children must rise, otherwise it would end up below a larger
            // sibling. The first test covers a node that has only a left child.
            if (enfant + 1 < tas.size() && tas[enfant + 1].score < tas[enfant].score)
                ++enfant;
            if (!(tas[enfant].score < tas[i].score))
                break;
            std::swap(tas[enfant], tas[i]);
            i = enfant;
        }
        return plusPetit;
    }

private:
    void Pousse(Classe &&c)
    {
        // The new element starts as the last leaf and climbs while its score is strictly below
        // that of its parent, so equal scores cause no exchange.
        tas.push_back(std::move(c));
        std::size_t i = tas.size() - 1;
        while (i > 0) {
            std::size_t const parent = (i - 1) / 2;
            if (!(tas[i].score < tas[parent].score))
                break;
            std::swap(tas[i], tas[parent]);
            i = parent;
        }
    }

    unsigned capacite;
    // Invariant between calls: the score at i is never below the score at (i - 1) / 2, so the
    // front holds the smallest. The order among the other elements means nothing.
    std::vector<Classe> tas;
};

// An occurrence that stands for the whole query rather than one of its words: the same text fills
// forme and mot. The look-up in the dictionary passes type 3, the walk of the tree type 4.
InfoPourForme OccurrenceGlobale(UniChaine const &texte, unsigned index, int32_t type)
{
    InfoPourForme f;
    f.forme = texte;
    f.mot = texte;
    f.noArticle = index;
    f.typeForme = type;
    return f;
}

} // namespace

// ---- Loading ----

RechercheGuidesPropositions::RechercheGuidesPropositions(eLangue langue, EmplacementFichiers *emplacement,
                                                         UniChemin const &chemin)
    : langue(langue), emplacement(emplacement)
{
    // No exception leaves the constructor: an index that cannot be used is logged and the object
    // stays empty. The searches then see a null fichier and answer with an empty result.
    try {
        Charge(chemin);
    } catch (nbk::exceptions::Exception const &e) {
        Journalise("Index des guides inutilisable « " + to_string(chemin) + " » : " + to_string(e.MessageComplet()));
        Oublie();
    } catch (...) {
        Journalise("Index des guides inutilisable « " + to_string(chemin) + " »");
        Oublie();
    }
}

RechercheGuidesPropositions::~RechercheGuidesPropositions() = default;

// The readers and the automaton were built over the mapped file through a bare pointer, so they
// are released before it. The numbers of indexParNo are positions in articles, hence both are
// cleared together.
void RechercheGuidesPropositions::Oublie()
{
    occurrences.reset();
    formes.reset();
    infosArticles.reset();
    fichier.reset();
    articles.clear();
    indexParNo.clear();
}

// Everything is read and checked in local variables first, and the members that hold the readers,
// the articles and the file are set at the very end. An empty path is no error: the object merely
// stays without an index.
void RechercheGuidesPropositions::Charge(UniChemin const &chemin)
{
    if (chemin.EstVide())
        return;
    auto carte = std::make_unique<nbk::FichierMMap>(chemin, 2);
    uint64_t const tailleFichier = carte->Taille();
    auto lecteurArticles = std::make_unique<DonneesInfoArticles>(carte.get(), 0);
    uint64_t const tailleArticles = lecteurArticles->DonneTailleTotal();
    // The three parts follow one another in the file and each start is derived from the sizes
    // before it. With 1000 bytes of articles and 5000 of forms, the forms start at 1000 and the
    // occurrences at 6000.
    auto automate = std::make_unique<nbk::AutomateAcycliqueMin>(carte.get(), tailleArticles);
    uint64_t const debutOccurrences = tailleArticles + automate->DonneTailleTotal();
    // Checked before the occurrence reader is built, because the start derived from the sizes
    // could lie beyond the mapped file.
    if (debutOccurrences > tailleFichier)
        throw nbk::exceptions::TableNonValide(UniChaine(u"Index des guides : formes hors du fichier"));
    auto lecteurOccurrences = std::make_unique<DonneesRechercheGuides>(carte.get(), debutOccurrences);
    // Every form has its record of occurrences, and no record more.
    if (lecteurOccurrences->DonneNombreInfo() != automate->NombreDeFormes())
        throw nbk::exceptions::TableNonValide(UniChaine(u"Index des guides : formes et occurrences en désaccord"));

    std::vector<InfoArticle> lus(lecteurArticles->DonneNombreInfo());
    // One reading position is shared by the whole loop: each call reads the next article, so the
    // articles must be read in order and without a gap.
    auto const donnees = lecteurArticles->Donnees();
    for (InfoArticle &a : lus) {
        try {
            // A reading error is turned into TableNonValide so that the constructor can log a
            // message that names the part at fault.
            DonneesInfoArticles::LisProchainInfoArticle(*donnees, a);
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
            throw nbk::exceptions::TableNonValide(UniChaine(u"Index des guides : article illisible"));
        }
    }

    // The occurrences are read in place at each search; checking them once here
    // means a search never meets an article index or a range that is not sound.
    for (uint32_t m = 0; m < lecteurOccurrences->DonneNombreInfo(); ++m) {
        nbk::ListeC<InfoPourForme> infos;
        try {
            lecteurOccurrences->DonneInfosPourNo(int(m), infos);
        } catch (nbk::exceptions::ErreurDeserialisation const &) {
            throw nbk::exceptions::TableNonValide(UniChaine(u"Index des guides : occurrences illisibles"));
        }
        for (InfoPourForme const &f : infos)
            if (f.noArticle >= lus.size() || f.fin < f.debut)
                throw nbk::exceptions::TableNonValide(UniChaine(u"Index des guides : occurrence hors des articles"));
    }

    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    auto const *impl = dynamic_cast<ArborescenceGuideImpl const *>(arbre);
    for (unsigned i = 0; i < lus.size(); ++i) {
        std::list<int> nos;
        // The full tree can give several numbers for one article name, the plain interface a
        // single one, where 0 means none.
        if (impl != nullptr) {
            nos = impl->TrouveNosArticles(lus[i].nomArticle);
        } else if (arbre != nullptr) {
            if (int const no = arbre->TrouveNoArticle(lus[i].nomArticle); no != 0)
                nos.push_back(no);
        }
        // An article unknown to the tree stays in the list, since the occurrences refer to
        // articles by position; it is only unreachable by number.
        if (nos.empty())
            continue;
        // The first number becomes the article's own, but all of them lead to it. With the numbers
        // 12 and 40 for article 3, noArticleAbs is 12 and both keys give 3. A number claimed by
        // two articles goes to the later one.
        lus[i].noArticleAbs = nos.front();
        for (int no : nos)
            indexParNo[no] = i;
    }

    // Moving the owning pointers does not move the mapped file itself, so the address the readers
    // were given stays good.
    articles = std::move(lus);
    infosArticles = std::move(lecteurArticles);
    formes = std::move(automate);
    occurrences = std::move(lecteurOccurrences);
    fichier = std::move(carte);
}

// ---- Look-ups ----

RechercheGuidesPropositions *RechercheGuidesPropositions::DonneRechercheGuidesPropositions(eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    return module != nullptr ? module->DonneRechercheGuidesPropositions() : nullptr;
}

UniChemin RechercheGuidesPropositions::DonneCheminFichierIndexPermute(eLangue langue)
{
    // An empty path is the answer for a missing module, a missing location or an empty base path.
    // Charge takes such a path as « no index » and raises no error.
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (module == nullptr || module->DonneEmplacementFichiers() == nullptr)
        return UniChemin();
    UniChemin chemin = module->DonneEmplacementFichiers()->DonneCheminDeBaseDesGuides();
    if (chemin.EstVide())
        return chemin;
    chemin.AjouteComposantChemin(UniChemin(kNomFichierIndex));
    return chemin;
}

InfoArticle const &RechercheGuidesPropositions::PreteInfoPourNoArticle(unsigned index) const
{
    // Takes the position in articles, not the number of the tree. A position out of range gives
    // the shared empty article, so callers need no test; the reference lives no longer than this
    // object.
    return index < articles.size() ? articles[index] : articleVide;
}

// Passes from the article number of the tree to the position in the index. index may be null when
// only the answer matters, and it is left untouched when the number is unknown.
bool RechercheGuidesPropositions::DonneNoArticleIndexAvecNoArticleQuorvel(int no, unsigned *index) const
{
    auto const it = indexParNo.find(no);
    if (it == indexParNo.end())
        return false;
    if (index != nullptr)
        *index = it->second;
    return true;
}

InfoArticle const &RechercheGuidesPropositions::PreteInfoPourNoArticleQuorvel(int no) const
{
    unsigned index = 0;
    return DonneNoArticleIndexAvecNoArticleQuorvel(no, &index) ? PreteInfoPourNoArticle(index) : articleVide;
}

bool RechercheGuidesPropositions::PossedeArticleAvecNoArticleQuorvel(int no) const
{
    return indexParNo.count(no) != 0;
}

UniChaine RechercheGuidesPropositions::DonneTitrePourRegle(int no) const
{
    return PreteInfoPourNoArticleQuorvel(no).titreLong;
}

bool RechercheGuidesPropositions::ArticleEstDansProduit(ContextePerso const &contexte, InfoArticle const &article) const
{
    // An article belongs to the product when the tree has a node for it in this context; without a
    // tree none does.
    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    return arbre != nullptr && arbre->DonneNoeudGuide(contexte, article.noArticleAbs) != nullptr;
}

// ---- The search ----

std::shared_ptr<Resultat> RechercheGuidesPropositions::CreeResultatVide(UniChaine const &texte) const
{
    // Stands for « nothing found » in the list of results: it carries the normalised query and is
    // marked as empty, so a caller always has one element to read.
    auto r = std::make_shared<Resultat>(this);
    r->langue = langue;
    r->chaineCompletee = texte;
    r->vide = true;
    return r;
}

// Looks up each word of the query in the index and files its occurrences under their article. The
// words are handed back too, because ConstruitChaineCompletee needs them to rebuild the query.
void RechercheGuidesPropositions::_TrouveInfoForme(ContextePerso const *contexte, UniChaine const &texte,
                                                   std::vector<UniChaine> &mots, Candidats &candidats) const
{
    mots = Mots(texte);
    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (arbre == nullptr || contexte == nullptr)
        return;
    int const n = int(mots.size());
    nbk::AutomateAcycliqueMin::OptionRecherche options;
    options.drapeaux = kOptionsFormes;
    for (int k = 1; k <= n; ++k) {
        UniChaine const &mot = mots[std::size_t(k - 1)];
        // The number of words of the whole query is passed, since connectors are skipped only in
        // longer ones. A skipped word still stays in mots and so in the completed text.
        if (EstMotDeLiaisonIgnore(mot, langue, n))
            continue;
        nbk::AutomateAcycliqueMin::ListeFormes trouvees;
        nbk::ChaineN const cherche(mot.Texte());
        // The last word may still be being typed: it is completed.
        if (k < n)
            formes->FormesPour(cherche, trouvees, options);
        else
            formes->FormesCommencant(cherche, trouvees, options, 0);
        for (auto const &f : trouvees) {
            // One indexed form can occur in many articles; each occurrence goes to its own
            // candidate.
            nbk::ListeC<InfoPourForme> infos;
            occurrences->DonneInfosPourNo(int(f.no), infos);
            UniChaine const indexee(f.forme);
            for (InfoPourForme &info : infos) {
                if (info.noArticle >= articles.size())
                    nbk::exceptions::LanceIndexHorsBorne(info.noArticle, 0, articles.size());
                // Articles that the tree does not offer in this context are dropped here, before
                // they can become candidates.
                if (arbre->DonneNoeudGuide(*contexte, articles[info.noArticle].noArticleAbs) == nullptr)
                    continue;
                // From here on forme is the word as typed and mot the form found in the index. The
                // scoring groups by forme, so that several completions of one typed word count as
                // one, and the completion of the query is taken from mot.
                info.mot = indexee;
                info.forme = mot;
                candidats[info.noArticle].formes.Insere(info);
            }
        }
    }
}

void RechercheGuidesPropositions::TrouveArticlesPossiblesDansDico(InterfaceRovavo *interface, UniChaine const &texte,
                                                                  Candidats &candidats) const
{
    if (interface == nullptr)
        return;
    std::list<InterfaceRovavo_MotResultat *> mots;
    // The last argument is a mask with the single bit of this language: a language of value 2
    // gives 4.
    interface->DonneListeMotsSansRecuperation(texte, mots, true, false, true, false, false,
                                              1u << unsigned(int32_t(langue)));
    std::vector<IdArticle> ids;
    for (InterfaceRovavo_MotResultat *mot : mots) {
        // Several words may lead to the same article; the linear search keeps each identifier once
        // and in order of first appearance.
        for (IdArticle const &id : mot->DonneArticlesGuides(interface->DonneContextePerso()))
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        // The list holds bare pointers that belong to this method, and the identifiers have been
        // copied out by now.
        delete mot;
    }
    for (IdArticle const &id : ids) {
        unsigned index = 0;
        // The identifier must be of this language before its number is looked up, because
        // indexParNo knows numbers only, not languages.
        if (id.langue != langue || !DonneNoArticleIndexAvecNoArticleQuorvel(id.noArticle, &index))
            continue;
        Resultat::_ListeInfoPourForme &c = candidats[index];
        c.marque = kMarqueDicoOuArborescence;
        c.formes.Insere(OccurrenceGlobale(texte, index, 3));
    }
}

void RechercheGuidesPropositions::TrouveArticlesPossiblesDansArborescence(ContextePerso const *contexte,
                                                                          UniChaine const &texte,
                                                                          Candidats &candidats) const
{
    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    if (arbre == nullptr || contexte == nullptr)
        return;
    // Depth first, each node before its children; a tree is a handful of levels deep.
    std::vector<NoeudGuide const *> pile{&arbre->DonneRacine()};
    while (!pile.empty()) {
        NoeudGuide const *noeud = pile.back();
        pile.pop_back();
        // The query has to appear in the title as whole words. A match does not offer the node
        // itself but the articles directly below it, as the loop over the children shows.
        bool const titreContient = noeud->Titre().ContientMotEntier(texte, nullptr, 0, kSansAccentNiCasse);
        std::vector<NoeudGuide const *> enfants;
        for (int i = 0; i < noeud->NbEnfants(); ++i) {
            NoeudGuide const *enfant = noeud->EnfantALIndex(*contexte, i);
            // A child without a node in this context is left out together with all that lies below
            // it, since it never reaches the stack.
            if (enfant == nullptr)
                continue;
            enfants.push_back(enfant);
            unsigned index = 0;
            if (titreContient && DonneNoArticleIndexAvecNoArticleQuorvel(enfant->NoArticle(), &index)) {
                Resultat::_ListeInfoPourForme &c = candidats[index];
                c.marque = kMarqueDicoOuArborescence;
                c.formes.Insere(OccurrenceGlobale(texte, index, 4));
            }
        }
        // Pushed in reverse so that the first child is on top and comes out first: children A, B,
        // C are stacked as C, B, A.
        pile.insert(pile.end(), enfants.rbegin(), enfants.rend());
    }
}

// Rebuilds the query with its last word replaced by an indexed form: « accord part » becomes «
// accord participe » when « participe » was retained for « part ». With no retained form for the
// last word, the query stays as typed.
void RechercheGuidesPropositions::ConstruitChaineCompletee(EnsembleFormes const &formesRetenues, Resultat &resultat,
                                                          std::vector<UniChaine> const &mots) const
{
    UniChaine completion;
    if (!mots.empty()) {
        for (InfoPourForme const &f : formesRetenues) {
            if (f.forme.Texte() != mots.back().Texte())
                continue;
            completion = f.mot;
            // A form found in the running text (type 1) is only provisional and a later one may
            // replace it; the first of another type settles the choice.
            if (f.typeForme != 1)
                break;
        }
    }
    std::u16string texte;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        if (i > 0)
            texte += u' ';
        bool const dernier = i + 1 == mots.size();
        texte += (dernier && !completion.EstVide() ? completion : mots[i]).Texte();
    }
    resultat.chaineCompletee = UniChaine(texte);
}

RechercheGuidesPropositions::ListeResultats
RechercheGuidesPropositions::TrouveArticlesPossibles(InterfaceRovavo *interface, UniChaine const &texteDonne,
                                                     unsigned maxResultats) const
{
    UniChaine const texte = DonneMotCherche(texteDonne, langue);
    ListeResultats resultats;
    // fichier is null exactly when no index was loaded, so this one test protects the use of
    // formes and occurrences further down.
    if (fichier == nullptr || texte.EstVide() || maxResultats == 0) {
        resultats.Ajoute(CreeResultatVide(texte));
        return resultats;
    }
    ContextePerso const *contexte = interface != nullptr ? &interface->DonneContextePerso() : nullptr;
    Candidats candidats;
    std::vector<UniChaine> mots;
    // The three collections add to the same candidates, so an article found by several of them is
    // scored once with all its occurrences.
    _TrouveInfoForme(contexte, texte, mots, candidats);
    TrouveArticlesPossiblesDansDico(interface, texte, candidats);
    TrouveArticlesPossiblesDansArborescence(contexte, texte, candidats);

    ArborescenceGuide const *arbre = ArborescenceGuide::DonneArborescence(langue);
    auto noeudDe = [&](unsigned index) -> NoeudGuide const * {
        if (arbre == nullptr || contexte == nullptr)
            return nullptr;
        return arbre->DonneNoeudGuide(*contexte, PreteInfoPourNoArticle(index).noArticleAbs);
    };

    Classement classement(maxResultats);
    for (auto const &[index, collectees] : candidats) {
        // For text forms, fenetre holds the latest occurrence seen of each typed word and
        // meilleure the best such set so far. titres holds one title form for each typed word.
        std::map<UniChaine, InfoPourForme> fenetre, meilleure, titres;
        EnsembleFormes dico, arborescence;
        bool titreOuArborescence = false;
        std::size_t meilleurK = 0;
        uint32_t meilleurEcart = std::numeric_limits<uint32_t>::max();
        for (InfoPourForme const &f : collectees.formes) {
            switch (f.typeForme) {
            case 1: {
                fenetre[f.forme] = f;
                auto const [plusPetit, plusGrand] = std::minmax_element(
                    fenetre.begin(), fenetre.end(),
                    [](auto const &a, auto const &b) { return a.second.bloc < b.second.bloc; });
                uint32_t const ecart = plusGrand->second.bloc - plusPetit->second.bloc;
                // More distinct words win first, then the smaller distance between blocks. With «
                // a » in block 3 and « b » in block 10 the distance is 7; if « a » is met again in
                // block 9, the distance falls to 1 and the new set is kept.
                if (fenetre.size() > meilleurK || (fenetre.size() == meilleurK && ecart < meilleurEcart)) {
                    meilleure = fenetre;
                    meilleurK = fenetre.size();
                    meilleurEcart = ecart;
                }
                break;
            }
            case 2: {
                auto const it = titres.find(f.forme);
                // Of the title forms that match one typed word the shortest is kept, as the one
                // closest to what was typed.
                if (it == titres.end() || f.mot.Longueur() < it->second.mot.Longueur())
                    titres[f.forme] = f;
                titreOuArborescence = true;
                break;
            }
            case 3: dico.Insere(f); break;
            case 4:
                arborescence.Insere(f);
                titreOuArborescence = true;
                break;
            default: break;
            }
        }

        NoeudGuide const *noeud = noeudDe(index);
        auto admis = [&](int type) {
            // Without a node nothing is admitted, and the short circuit also keeps arbre from
            // being used when it is null.
            return noeud != nullptr && arbre->ArticleAdmisPourRecherche(noeud->NoArticle(), texte, type);
        };
        Classe c;
        c.index = index;
        c.collectees = &collectees;
        c.nbFormes = int32_t(collectees.formes.Taille());
        c.titreOuArborescence = titreOuArborescence;
        // Becomes true once an occurrence has been retained; an article that only gathered points
        // is not offered to the ranking.
        bool trouve = false;
        for (InfoPourForme const &f : dico) {
            c.score += kScoreDico;
            c.retenues.Insere(f);
            trouve = true;
        }
        for (InfoPourForme const &f : arborescence) {
            // The points count even when the tree does not admit the occurrence: admis decides
            // what is retained, not the score.
            c.score += kScoreArborescence;
            if (admis(4)) {
                c.retenues.Insere(f);
                trouve = true;
            }
        }
        for (auto const &[forme, f] : titres) {
            // A strict beginning only: an equal word takes the full title score. So does a title
            // word that does not begin with the whole query, as happens with a query of several
            // words.
            bool const commence = f.mot.CommencePar(texte, kSansAccentNiCasse) && !f.mot.Egal(texte, kSansAccentNiCasse);
            c.score += commence ? kScoreTitreCommencant : kScoreTitre;
            if (admis(2)) {
                c.retenues.Insere(f);
                trouve = true;
            }
        }
        bool const defavorise = noeud != nullptr && arbre->ArticleDefavorise(noeud->NoArticle());
        for (auto const &[forme, f] : meilleure) {
            if (f.drapeau2)
                c.score += kScoreTexte;
            // In a disfavoured article each text form lowers the score, so a score can be
            // negative; the ranking only compares scores and copes with that.
            c.score += defavorise ? -kScoreTexte : kScoreTexte;
            if (admis(1)) {
                c.retenues.Insere(f);
                trouve = true;
            }
        }
        if (trouve)
            classement.Offre(std::move(c));
    }

    std::vector<std::shared_ptr<Resultat>> ordre;
    while (!classement.EstVide()) {
        Classe c = classement.EnlevePlusPetit();
        InfoArticle const &article = PreteInfoPourNoArticle(c.index);
        NoeudGuide const *noeud = noeudDe(c.index);
        // A result needs a node for its guide name and parent title, so a candidate without one
        // gives none.
        if (noeud == nullptr)
            continue;
        auto r = std::make_shared<Resultat>(this);
        r->langue = langue;
        r->titreLong = article.titreLong;
        r->nomGuide = arbre->DonneNomGuide(article.noArticleAbs);
        if (NoeudGuide const *parent = noeud->DonneParent())
            r->titreParent = parent->Titre();
        r->noArticle = c.index;
        // Copied, because the candidates end with this call while the result lives on.
        r->toutesFormes = *c.collectees;
        r->formesRetenues = std::move(c.retenues);
        r->nbFormes = c.nbFormes;
        r->aTitreOuArborescence = c.titreOuArborescence;
        r->score = c.score;
        // Called once the retained forms have been moved into the result, since it reads them from
        // there.
        ConstruitChaineCompletee(r->formesRetenues, *r, mots);
        ordre.push_back(std::move(r));
    }
    // Removed from the smallest score up: the list runs the other way.
    for (auto it = ordre.rbegin(); it != ordre.rend(); ++it)
        resultats.Ajoute(std::move(*it));
    // The list returned is never empty: when no candidate gave a result, it holds the one marked
    // as empty.
    if (resultats.EstVide())
        resultats.Ajoute(CreeResultatVide(texte));
    return resultats;
}
