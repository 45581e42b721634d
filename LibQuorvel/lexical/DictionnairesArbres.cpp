// The works a front end renders itself, as trees of named values: the
// combinations of a word (alone or crossed with another word's), its lexical
// field, its families and its rhymes.

#include <list>
#include <memory>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/ValeursDictionnaire.h"

using serviceslexicaux::EmpruntInterface;
using serviceslexicaux::EnUTF8;
using serviceslexicaux::TableBalises;

namespace dictionnaires {

// Linear search that returns the first match, so with a repeated name the earlier value would win.
// The pointer leads into the attributs vector: it dangles once an attribute is added to this node
// or the node is moved or destroyed. Callers still have to check which alternative the variant
// holds.
ValeurAttribut const *NoeudArborescence::Attribut(UniChaine const &nom) const
{
    for (AttributNoeud const &a : attributs)
        if (a.first == nom)
            return &a.second;
    // An absent name is ordinary: the builders below leave out several flags instead of writing
    // false, so null on such a flag reads as "not set".
    return nullptr;
}

namespace {

constexpr char kSource[] = "Dictionnaires";

// Ties the shared prefix function to this module's source name, so that log lines from here begin
// the same way.
std::string Prefixe(StTrace const &trace)
{
    return serviceslexicaux::Prefixe(kSource, trace);
}

using MotResultatPtr = std::unique_ptr<InterfaceRovavo_MotResultat>;

// Appends without looking for an existing attribute of the same name, so callers must add each
// name once per node. The order of the calls is kept and counts in the node's comparison. The type
// of the argument picks the variant alternative, which is why callers cast counts to int and
// strengths to double: a reader asking for another alternative would find nothing.
void Ajoute(NoeudArborescence &noeud, char16_t const *nom, ValeurAttribut valeur)
{
    noeud.attributs.emplace_back(UniChaine(nom), std::move(valeur));
}

// Tag table for sense headings, used by RemplisSens when a word has several senses. The keys are
// the engine's tags written out in full, so a change of spacing or colour on either side would
// stop a tag from matching.
TableBalises const &TableSens()
{
    // Built on the first call and shared afterwards. The language makes the initialisation of a
    // local static thread-safe, which matters because the services run on any caller's thread.
    static TableBalises const table = serviceslexicaux::CreeTableBalisesSpan({
        {u"b", u"<span class=\"etiquette\">"},
        {u"span style=\"color: #006600;\"", u"<span class=\"supersens\">"},
        {u"span style=\"color: #000000;\"", u"<span class=\"marque-domaine-ou-expressions\">"},
        {u"span style=\"color: #660000;\"", u"<span class=\"marque-tres-familier\">"},
        {u"span style=\"color: #000066;\"", u"<span class=\"marque-usage\">"},
    });
    return table;
}

TableBalises const &TableMarquesCombi()
{
    // Each mark opens two nested spans and so needs two closing tags. Opening and closing texts
    // are therefore given explicitly here, where the other tables go through CreeTableBalisesSpan.
    static TableBalises const table = [] {
        TableBalises t;
        t[UniChaine(u"span style=\"color: #660000;\"")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
            UniChaine(u"<span class=\"marque-cooc\"><span class=\"marque-tres-familier\">"), UniChaine(u"</span></span>"));
        t[UniChaine(u"span style=\"color: #000066;\"")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
            UniChaine(u"<span class=\"marque-cooc\"><span class=\"marque-usage\">"), UniChaine(u"</span></span>"));
        return t;
    }();
    return table;
}

// Classes for styled translations, including the style of a combination that has none to give.
// RemplisCombi is the one user.
TableBalises const &TableTraductions()
{
    static TableBalises const table = serviceslexicaux::CreeTableBalisesSpan({
        {u"StyleTraduction", u"<span class=\"traduction-cooc\">"},
        {u"StyleContexte", u"<span class=\"contexte-cooc\">"},
        {u"StyleSansTraduction", u"<span class=\"sans-traduction-cooc\">"},
    });
    return table;
}

// Applied to both forms of a rhyme group's heading, etiquetteAPI and etiquetteAPF, so the two come
// out with the same markup.
TableBalises const &TableEtiquettesRimes()
{
    static TableBalises const table = serviceslexicaux::CreeTableBalisesSpan({{u"diff", u"<span class=\"diff\">"}});
    return table;
}

// Applied to the house transcription of a rhyming word; the API transcription is copied without
// passing through a table.
TableBalises const &TablePhonetiqueMaison()
{
    static TableBalises const table =
        serviceslexicaux::CreeTableBalisesSpan({{u"syllabe_sec", u"<span class=\"syllabe-sec\">"}});
    return table;
}

// The marks of a rhyming word take a single span each, unlike those of TableMarquesCombi, which
// wrap theirs in a marque-cooc span as well.
TableBalises const &TableMarquesRimes()
{
    static TableBalises const table = serviceslexicaux::CreeTableBalisesSpan({
        {u"span style=\"color: #000000;\"", u"<span class=\"marque-domaine-ou-expressions\">"},
        {u"span style=\"color: #660000;\"", u"<span class=\"marque-tres-familier\">"},
        {u"span style=\"color: #000066;\"", u"<span class=\"marque-usage\">"},
    });
    return table;
}

// Fills the word's three identifiers under the names given.
void AjouteIdentifiants(NoeudArborescence &noeud, InterfaceRovavo_MotResultat const &mot, char16_t const *id,
                        char16_t const *idFlexion, char16_t const *fragment)
{
    // The attribute names are parameters because one node can carry several words: a combination
    // holds the identifiers of its collocate and those of its locution side by side, and shared
    // names would repeat on that node.
    Ajoute(noeud, id, mot.DonneClePrimaire(kClePrimaireMot));
    Ajoute(noeud, idFlexion, mot.DonneClePrimaire(kClePrimaireFormeFlechie));
    Ajoute(noeud, fragment, mot.DonneFragmentEncoday(false));
}

// The counts a work gives for the word: what is shown, and whether the
// content filtering hides some (the engine gives the unfiltered total).
void AjouteComptes(NoeudArborescence &racine, int32_t nombre, int32_t total)
{
    Ajoute(racine, u"cardinalitay", static_cast<int>(nombre));
    // The comparison is strict: 12 shown out of 15 gives true, 12 out of 12 gives false, and so
    // does a total left at 0.
    Ajoute(racine, u"aContenuSansCensure", total > nombre);
}

// Working state for one call of DonneContenuArborescent, shared by the combination and lexical
// field trees. RemplisSens walks the senses, a RemplisGroupe overload fills each group, and
// RemplisCombi fills each combination and its linked ones. It owns nothing: the trace, interface,
// context and words must outlive it.
struct Remplissage {
    StTrace const &trace;
    InterfaceRovavoImpl &impl;
    ContextePerso const &contexte;
    InterfaceRovavo_MotResultat &mot;
    InterfaceRovavo_MotResultat *autreMot = nullptr; // the crossing word
    // Number of combination nodes kept in a crossed tree, linked ones included. It becomes the
    // root's cardinalitay and stays 0 when autreMot is null.
    int croisees = 0;

    // Routes the text through the tag table with this module's source name; ou only tells the
    // trace which step was formatting.
    UniChaine Formate(UniChaine const &texte, TableBalises const &table, char const *ou) const
    {
        return serviceslexicaux::DonneChaineFormateeAwTrace(trace, kSource, texte, table, ou);
    }

    // Label of a combination as seen from the word in pour: the same method serves the main word
    // and, for the crossed half of a node, the other word. The dash is written only when there are
    // marks, so an unmarked combination has no trailing separator.
    UniChaine EtiquetteCombi(CombiAffichee const &combi, InterfaceRovavo_MotResultat const *pour) const
    {
        UniChaine etiquette = combi.DonneTexteCombi(pour);
        UniChaine const marques = combi.DonneChaineMarques();
        if (!marques.EstVide())
            etiquette += UniChaine(u" – ") + Formate(marques, TableMarquesCombi(), "DonneEtiquetteCombi()");
        return etiquette;
    }

    // False when the combination is left out (a crossed tree keeps only the
    // combinations the other word shares).
    bool RemplisCombi(NoeudArborescence &noeud, CombiAffichee &combi)
    {
        // Decided before anything is written: in a crossed tree, a combination without a
        // counterpart is refused at once, and its linked combinations go with it because the
        // recursion below is not reached.
        CombiAffichee *croisee = nullptr;
        if (autreMot) {
            croisee = combi.DonneComparaison();
            if (!croisee)
                return false;
        }
        Ajoute(noeud, u"etiquette", EtiquetteCombi(combi, &mot));
        Ajoute(noeud, u"force", static_cast<double>(combi.DonneForceRelative()));
        // The two traits are merged with a bitwise or into one integer, so a reader tests bits
        // here and should not compare the whole value with a single trait.
        Ajoute(noeud, u"filtreSemantique",
               static_cast<int>(combi.DonneTraitPositifNegatifPourDico() | combi.DonneTraitFortFaiblePourDico()));
        Ajoute(noeud, u"idCombi", static_cast<int>(combi.DonneNoCombi()));
        // The cast gives null when the word is not a MotResultatImpl, and that null is what the
        // sort text is then asked with.
        Ajoute(noeud, u"texteTri", combi.DonneTexteTri(dynamic_cast<MotResultatImpl *>(&mot)));
        if (MotResultatImpl const *collocatif = combi.DonneMotCollocatif())
            AjouteIdentifiants(noeud, *collocatif, u"idMotCollocatif", u"idMotFlexionCollocatif",
                               u"fragmentCollocatif");
        {
            // The locution is looked up on an interface of its own, as the
            // engine expects a fresh one for it.
            EmpruntInterface const pour(contexte);
            // Failing to borrow the second interface only costs the locution attributes; the rest
            // of the node is still built.
            if (InterfaceRovavoImpl *autre = pour.Impl()) {
                // The results made on the borrowed interface are held inside this block, so they
                // are destroyed before pour gives the interface back. Moving either of them out of
                // the block would reverse that order.
                MotResultatPtr const locution(combi.DonneMotResultatLocution(autre));
                if (locution) {
                    AjouteIdentifiants(noeud, *locution, u"idMotLocution", u"idMotFlexionLocution", u"fragmentLocution");
                    UniChaine nommee;
                    // The locution is loaded a second time from its own fragment, this time to
                    // receive the name that goes with it in nommee. The word itself is needed only
                    // as proof that the load succeeded.
                    MotResultatPtr const encore(
                        autre->MotResultatAvecFragmentEncoday(locution->DonneFragmentEncoday(false), &nommee, false, false));
                    // A non-empty name that differs from the locution's own text means the
                    // fragment leads to an entry under another wording. The flag is written only
                    // when true.
                    if (encore && !nommee.EstVide() && nommee != locution->ChaineMot())
                        Ajoute(noeud, u"estLocutionAutreMot", true);
                    if (combi.ALocution())
                        Ajoute(noeud, u"afficheLienLocution", true);
                }
            }
        }
        // Translations belong to the plain tree: a crossed one leaves them out, as does a user who
        // turned dictionary translations off. A combination marked as having no applicable
        // translation still enters, so that its notice is shown even with an empty list.
        if (!autreMot && !impl.DonnePrefsPrivees().DesactiverTraductionsDico() &&
            (!combi.DonneTraductions().empty() || combi.TraductionNonApplicable())) {
            Ajoute(noeud, u"traductions",
                   Formate(combi.DonneTraductionsStylees(), TableTraductions(), "remplirNoeudArborescence<CombiAffichee>()"));
            // Either sansTraduction or exemplesTraductions is written, not both. The quotations
            // are searched only for combinations that can be translated.
            if (combi.TraductionNonApplicable()) {
                Ajoute(noeud, u"sansTraduction", true);
            } else {
                bool exemples = false;
                // A translation has examples when it has a quotations page.
                for (TraductionCombiAffichee *t : combi.DonneTraductions()) {
                    // Once one translation is known to have examples the remaining ones are passed
                    // over, which spares building a page for each.
                    if (exemples || !t)
                        continue;
                    // The page is created just to learn whether it exists, and the unique_ptr
                    // frees it at the end of the iteration.
                    std::unique_ptr<XMLGenerateurCitations> const page(impl.DonneGenerateurCitations(t));
                    exemples = page != nullptr;
                }
                Ajoute(noeud, u"exemplesTraductions", exemples);
            }
        }
        // Linked combinations become children through the same method, so they obey the same
        // crossing rule and may have children themselves. The child is built apart and attached
        // only if accepted, which leaves no half-filled node behind.
        for (CombiAffichee *liee : combi.DonneCombisLiees()) {
            if (!liee)
                continue;
            NoeudArborescence enfant;
            if (RemplisCombi(enfant, *liee))
                noeud.enfants.push_back(std::move(enfant));
        }
        if (croisee) {
            // Counted only once the node is certain to be kept. With two shared combinations, one
            // of which has a shared linked one, the count ends at 3.
            ++croisees;
            Ajoute(noeud, u"idCombiCroisee", static_cast<int>(croisee->DonneNoCombi()));
            Ajoute(noeud, u"chaineCombiCroisee", EtiquetteCombi(*croisee, autreMot));
            Ajoute(noeud, u"forceCombiCroisee", static_cast<double>(croisee->DonneForceRelative()));
        }
        return true;
    }

    // The result tells whether the group has any child. The label is written first, so a caller
    // must drop the node on false, or the tree would show a heading with nothing under it; this
    // happens in a crossed tree when no combination of the group is shared.
    bool RemplisGroupe(NoeudArborescence &noeud, GroupeCombiAffiche const &groupe)
    {
        Ajoute(noeud, u"etiquette", groupe.DonneNomGroupe());
        for (CombiAffichee *combi : groupe.DonneCombis()) {
            if (!combi)
                continue;
            NoeudArborescence enfant;
            if (RemplisCombi(enfant, *combi))
                noeud.enfants.push_back(std::move(enfant));
        }
        return !noeud.enfants.empty();
    }

    // Same contract as the combination overload, chosen by the type of the group, which is what
    // lets RemplisSens serve both works.
    bool RemplisGroupe(NoeudArborescence &noeud, GroupeChLex const &groupe)
    {
        Ajoute(noeud, u"etiquette", groupe.DonneTitre());
        for (ChLex *element : groupe.DonneMots()) {
            if (!element)
                continue;
            NoeudArborescence enfant;
            Ajoute(enfant, u"etiquette", element->DonneTexte());
            Ajoute(enfant, u"force", static_cast<double>(element->DonneScore()));
            // The field's words carry no semantic traits of their own.
            Ajoute(enfant, u"filtreSemantique", 0);
            // A word of the field may come without a result, in which case the node has its label
            // and strength but no identifiers to open it with. The pointer is only read here and
            // not freed.
            if (InterfaceRovavo_MotResultat *m = element->DonneMotResultat())
                AjouteIdentifiants(enfant, *m, u"idMot", u"idMotFlexion", u"fragment");
            noeud.enfants.push_back(std::move(enfant));
        }
        return !noeud.enfants.empty();
    }

    // One sense fills the root with its groups; several get a node each.
    template <typename Sens>
    void RemplisSens(NoeudArborescence &racine, std::vector<Sens *> const &sens)
    {
        // Null senses are dropped before counting, because the number left decides the shape of
        // the tree: a vector of three with two nulls is treated as a single sense.
        std::vector<Sens *> presents;
        for (Sens *s : sens)
            if (s)
                presents.push_back(s);
        if (presents.empty())
            return;
        // With one sense the groups hang directly from the root, one level higher than with
        // several. The attribute sensMultiples tells the reader which depth to expect.
        if (presents.size() == 1) {
            for (auto *groupe : presents.front()->DonneGroupes()) {
                NoeudArborescence enfant;
                if (groupe && RemplisGroupe(enfant, *groupe))
                    racine.enfants.push_back(std::move(enfant));
            }
            // No flag is written on a root without children, so an absent sensMultiples means
            // there is nothing to show.
            if (!racine.enfants.empty())
                Ajoute(racine, u"sensMultiples", false);
            return;
        }
        for (Sens *s : presents) {
            NoeudArborescence noeudSens;
            // A sense whose heading is not to be shown keeps its node, without the etiquette
            // attribute; readers must accept a sense node with no label.
            if (s->AfficheEnteteSens())
                Ajoute(noeudSens, u"etiquette",
                       Formate(s->DonneLibelle().DonneChaineFormatee(), TableSens(),
                               "remplirNoeudArborescence(): initialisation de chaineSens"));
            for (auto *groupe : s->DonneGroupes()) {
                NoeudArborescence enfant;
                if (groupe && RemplisGroupe(enfant, *groupe))
                    noeudSens.enfants.push_back(std::move(enfant));
            }
            if (!noeudSens.enfants.empty())
                racine.enfants.push_back(std::move(noeudSens));
        }
        // The flag follows the number of senses received, not of nodes kept. If two senses are
        // present and one yields no group, the root has one child, still a sense node, and the
        // flag is rightly true for its depth.
        if (!racine.enfants.empty())
            Ajoute(racine, u"sensMultiples", true);
    }
};

// Builds one unlabelled node per family, with the members as children. Unlike the other trees, the
// counts come from the same engine call as the content and are written before the children are
// attached.
void RemplisFamilles(NoeudArborescence &racine, InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat &mot)
{
    PreferencesOuvrage prefs;
    impl.MetsPrefsOuvrageConseillees(&mot, prefs);
    std::list<InterfaceRovavo_ListeMotsFamille> familles;
    int32_t nombre = 0;
    int32_t cache = 0;
    impl.DonneFamillesMot(&mot, true, &familles, &nombre, &cache, prefs.DonneValeur());
    Ajoute(racine, u"cardinalitay", static_cast<int>(nombre));
    Ajoute(racine, u"aContenuSansCensure", cache > 0);
    // Makes one member node. Suppletive forms differ from ordinary members only by the extra
    // estSuppletif flag, so its absence means an ordinary member.
    auto const membre = [](InterfaceRovavo_MotResultat const &m, bool suppletif) {
        NoeudArborescence n;
        AjouteIdentifiants(n, m, u"idMot", u"idMotFlexion", u"fragment");
        Ajoute(n, u"graphie", m.ChaineMot());
        Ajoute(n, u"categ", m.ChaineCateg());
        if (suppletif)
            Ajoute(n, u"estSuppletif", true);
        return n;
    };
    for (InterfaceRovavo_ListeMotsFamille const &f : familles) {
        if (f.mots.empty() && f.formesSuppletives.empty())
            continue;
        NoeudArborescence famille;
        // Ordinary members come first and suppletive forms after them, in one list of children:
        // the flag, not the position, is what tells them apart.
        for (InterfaceRovavo_MotResultat *m : f.mots)
            if (m)
                famille.enfants.push_back(membre(*m, false));
        for (InterfaceRovavo_MotResultat *m : f.formesSuppletives)
            if (m)
                famille.enfants.push_back(membre(*m, true));
        racine.enfants.push_back(std::move(famille));
    }
}

// Turns the engine's rhyme structure into groups of words, applying three filters on the way:
// imperfect groups, membership of the requested lexical fields, and the content filtering. The
// counts are gathered while the nodes are built, since they depend on what those filters leave.
void RemplisRimes(StTrace const &trace, NoeudArborescence &racine, InterfaceRovavoImpl &impl,
                  InterfaceRovavo_MotResultat &mot, ParametresContenuArborescent const &parametres)
{
    ParametresContenuArborescentRimes const defaut;
    // A caller that passes another alternative, such as the empty one, gets the default options
    // instead of a failure: imperfect rhymes included, no field restriction and the word's own
    // transcription.
    auto const *lus = std::get_if<ParametresContenuArborescentRimes>(&parametres);
    ParametresContenuArborescentRimes const &p = lus ? *lus : defaut;
    OptionsTriRimes const tri;
    OptionsFiltreRimes filtre(mot.DonneLangue());
    filtre.drapeauDebut = p.drapeauFiltreInitial;
    filtre.rimesImparfaites = p.avecRimesImparfaites;
    filtre.drapeauFin = p.drapeauFiltreFinal;
    // Without a transcription the engine rhymes with the word's own.
    UniChaine const phonetique = p.phonetique.value_or(UniChaine());
    std::list<InterfaceRovavo_MotResultat *> champs;
    // Frees the loaded field words on every way out. It is declared before structure, and locals
    // are destroyed in reverse order, so the structure updated from these words goes before they
    // do.
    struct Liberation {
        std::list<InterfaceRovavo_MotResultat *> &l;
        ~Liberation()
        {
            for (InterfaceRovavo_MotResultat *m : l)
                delete m;
        }
    } const liberation{champs};
    // A fragment that cannot be loaded is skipped without a log line, and the restriction then
    // rests on the ones that were found.
    for (UniChaine const &f : p.fragmentsChampsLexicaux)
        if (InterfaceRovavo_MotResultat *m = impl.MotResultatAvecFragmentEncoday(f, nullptr, false, false))
            champs.push_back(m);
    // Depends on the words loaded, not on the fragments given: if none could be loaded, the search
    // runs without any field restriction.
    bool const parChamps = !champs.empty();
    filtre.champLexicalSeulement = parChamps;
    std::unique_ptr<StructureRimes> const structure(impl.DonneStructureRimes(&mot, tri, filtre, phonetique, false));
    int nombre = 0;
    int caches = 0;
    if (structure) {
        // Has to come before the groups are read, because the loop below relies on the
        // kcmrChampLexical bit of each word to decide what to keep.
        if (parChamps)
            impl.MetAJourSelonChampsLexicaux(structure.get(), champs);
        bool const audio = !impl.DonnePrefsPrivees().DesactiverAudioDico();
        // Words are hidden at filtering level 1 and at no other level. The test is made once,
        // ahead of the loops.
        bool const filtrage = impl.DonnePrefs().DonneNiveauFiltrage() == 1;
        if (audio)
            Ajoute(racine, u"nomFichierAudio", structure->DonneFichierAudioMotVedette());
        if (structure->APlusDeResultats())
            Ajoute(racine, u"aPlusDeResultats", true);
        auto const formate = [&](UniChaine const &t, TableBalises const &table, char const *ou) {
            return serviceslexicaux::DonneChaineFormateeAwTrace(trace, kSource, t, table, ou);
        };
        for (GroupeRimes *groupe : structure->PreteGroupesRimes()) {
            // The option was already given to the engine in filtre; testing it again here keeps
            // imperfect groups out of the tree whatever the structure contains.
            if (!groupe || (groupe->EstGroupeRimesImparfaites() && !p.avecRimesImparfaites))
                continue;
            NoeudArborescence g;
            Ajoute(g, u"etiquetteAPI", formate(groupe->DonneChaineRimeAPI(), TableEtiquettesRimes(),
                                               "remplirNoeudArborescenceRimes() pour etiquetteAPI"));
            Ajoute(g, u"etiquetteAPF", formate(groupe->DonneChaineRimeMaison(), TableEtiquettesRimes(),
                                               "remplirNoeudArborescenceRimes() pour etiquetteAPF"));
            if (!groupe->DonneTitreGroupe().EstVide())
                Ajoute(g, u"titre", groupe->DonneTitreGroupe());
            if (groupe->EstGroupeQuasiRimes())
                Ajoute(g, u"estGroupeQuasiRimes", true);
            if (groupe->EstGroupeRimesImparfaites())
                Ajoute(g, u"estGroupeRimesImparfaites", true);
            for (MotRime *rime : groupe->PreteMotsRimes()) {
                if (!rime)
                    continue;
                uint16_t const c = rime->DonneCaracteristiques();
                // Comes before the filtering test on purpose: a word outside the requested fields
                // is not counted in caches, so it cannot make the root announce hidden content
                // that the search never covered.
                if (parChamps && (c & MotRime::kcmrChampLexical) == 0)
                    continue;
                if (filtrage && (c & MotRime::kcmrCensurable) != 0) {
                    // Hidden words leave no node, only this count, from which aContenuSansCensure
                    // is set at the end.
                    ++caches;
                    continue;
                }
                NoeudArborescence w;
                Ajoute(w, u"graphie", rime->DonneChaineMot());
                std::vector<UniChaine> etiquettes;
                for (auto const &fv : rime->PreteFlexionsEtVariantes()) {
                    if (!fv)
                        continue;
                    UniChaine e = fv->DonneBase();
                    // The emptiness test protects the access to index 0; without any ending the
                    // label is the base alone.
                    if (!fv->PreteTerminaisons().EstVide())
                        e += fv->PreteTerminaisons()[0];
                    etiquettes.push_back(e);
                }
                Ajoute(w, u"etiquettes", etiquettes);
                Ajoute(w, u"frequence", static_cast<int>(rime->DonneFrequence()));
                // Parallel lists, together with syllabes: index i describes the same transcription
                // in each of them. Anything added or skipped in the loop must be so for all five,
                // or sounds and syllable counts would slide onto the wrong transcription.
                std::vector<UniChaine> api, apf, tris, audios;
                std::vector<int> syllabes;
                bool unAudio = false;
                for (auto const &t : rime->DonneListeTranscriptionPhon()) {
                    if (!t)
                        continue;
                    api.push_back(UniChaine(u"[") + t->DonnePhonetiqueAPI() + UniChaine(u"]"));
                    apf.push_back(UniChaine(u"[") +
                                  formate(t->DonnePhonetiqueMaison(), TablePhonetiqueMaison(),
                                          "TraiteBalisesPhonetiqueMaisonMotRime()") +
                                  UniChaine(u"]"));
                    tris.push_back(t->DonnePhonetiquePourTri());
                    // An empty file name is stored too, to keep the indexes aligned. Two
                    // transcriptions of which only the second has a sound give an empty text
                    // followed by a name.
                    audios.push_back(t->DonneFichierAudio());
                    unAudio = unAudio || !audios.back().EstVide();
                    syllabes.push_back(static_cast<int>(t->DonneNbSyllabes()));
                }
                Ajoute(w, u"phonetiquesAPIFormatees", api);
                Ajoute(w, u"phonetiquesAPFFormatees", apf);
                Ajoute(w, u"phonetiquesPourTri", tris);
                // The list is written when audio is enabled and at least one name is not empty;
                // otherwise the attribute is absent, not a list of empty texts.
                if (audio && unAudio)
                    Ajoute(w, u"nomsFichiersAudio", audios);
                Ajoute(w, u"nbsSyllabes", syllabes);
                Ajoute(w, u"idMot", rime->DonneIdMot());
                Ajoute(w, u"idMotFlexion", rime->DonneIdMotFlexion());
                Ajoute(w, u"fragment", rime->DonneFragmentEncoday());
                Ajoute(w, u"idNoeudUnique", rime->DonneID());
                Ajoute(w, u"chaineCategorie", rime->DonneChaineCateg());
                Ajoute(w, u"categoriePourFiltre", rime->DonneCategPourFiltre());
                if (rime->EstUnHomophone())
                    Ajoute(w, u"estUnHomophone", true);
                if (c != 0)
                    Ajoute(w, u"caracteristiques", static_cast<int>(c));
                UniChaine marques;
                // The separator goes in front of a mark only when some text precedes it, so two
                // marks A and B give "A, B" and a single one has no comma.
                for (UniChaineFormatee const &m : rime->DonneListeMarques()) {
                    if (!marques.EstVide())
                        marques += UniChaine(u", ");
                    marques += formate(m.DonneChaineFormatee(), TableMarquesRimes(), "DonneChaineMarquesRime()");
                }
                if (!marques.EstVide())
                    Ajoute(w, u"marques", marques);
                g.enfants.push_back(std::move(w));
                // Follows the word nodes one for one, so cardinalitay equals the number of words
                // in the tree. A group emptied by the filters is dropped below without affecting
                // it.
                ++nombre;
            }
            if (!g.enfants.empty())
                racine.enfants.push_back(std::move(g));
        }
    }
    // The engine has no separate count of rhymes: the words shown are the
    // count, and those the content filtering hid tell of hidden content.
    Ajoute(racine, u"cardinalitay", nombre);
    // Written even when the engine returned no structure: the root then has a count of 0 and false
    // here, unlike the root of an unknown word, which has no attribute at all.
    Ajoute(racine, u"aContenuSansCensure", caches > 0);
}

} // namespace

// Loads the word on a borrowed interface, then lets the kind choose the builder that fills the
// root. Every failure returns the root as it stands, so callers have to treat an empty node as a
// normal answer.
NoeudArborescence DonneContenuArborescent(StTrace const &trace, ContextePerso const &contexte, eTypeContenu type,
                                          UniChaine fragment, DLocale, uint32_t,
                                          ParametresContenuArborescent const &parametres)
{
    NoeudArborescence racine;
    // The order of these locals matters on the way out: the word is destroyed first, then the
    // interface is given back, and the context's mutex is released last.
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return racine;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment "
                     << EnUTF8(fragment) << ".\n";
        return racine;
    }
    // The last two members keep their defaults, null and 0, which makes this a plain tree until
    // the crossed case sets autreMot.
    Remplissage r{trace, impl, contexte, *mot};
    int32_t const n = type;
    switch (n) {
    case Cooccurrences: {
        std::unique_ptr<ResultatsCombis> const combis(impl.DonneCombis(mot.get()));
        if (combis)
            r.RemplisSens(racine, combis->DonneSens());
        // The counts are a separate question to the engine, asked even when no combinations came
        // back, so an empty tree can still report that content is hidden.
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbCombis(mot.get(), &total);
        AjouteComptes(racine, nombre, std::max(total, nombre));
        break;
    }
    case CooccurrencesCroisees: {
        std::unique_ptr<ResultatsCombis> const combis(impl.DonneCombis(mot.get()));
        auto const *croisement = std::get_if<ParametresContenuArborescentCooccurrencesCroisees>(&parametres);
        // Without the crossing parameters or the other word there is nothing to compare, and the
        // root is returned without children or counts.
        if (!combis || !croisement)
            break;
        MotResultatPtr const autre(impl.MotResultatAvecFragmentEncoday(croisement->fragmentAutreMot, nullptr, false, false));
        if (!autre)
            break;
        // Must run before the tree is filled: RemplisCombi asks each combination for its
        // counterpart and leaves out those that have none.
        impl.CompareCombisAvecAutreMot(combis.get(), autre.get());
        // The other word lives until the end of this case, so r must not be used for filling after
        // it.
        r.autreMot = autre.get();
        r.RemplisSens(racine, combis->DonneSens());
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbCombis(mot.get(), &total);
        // The number is that of the shared combinations, while the flag beside it is about the
        // whole word: it compares the word's own shown and total counts, not the crossing.
        Ajoute(racine, u"cardinalitay", r.croisees);
        Ajoute(racine, u"aContenuSansCensure", total > nombre);
        break;
    }
    case ChampLexicalArborescent: {
        std::unique_ptr<ResultatsChLex> const champ(impl.DonneChampLexical(mot.get()));
        if (champ)
            r.RemplisSens(racine, champ->DonneSens());
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbChampLexical(mot.get(), &total);
        AjouteComptes(racine, nombre, std::max(total, nombre));
        break;
    }
    case Famille:
        // This builder and the one for rhymes write both count attributes themselves, so
        // AjouteComptes must not follow them, or the names would repeat on the root.
        RemplisFamilles(racine, impl, *mot);
        break;
    case Rimes:
        RemplisRimes(trace, racine, impl, *mot, parametres);
        break;
    case RechercheAvancee:
    case RechercheMultiMotsOption:
    case RechercheMultiMots:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuArborescent appelé avec un type de contenu résultats de recherche: "
                   << n << "\n";
        break;
    case BorneSuperieure:
        LOG(ERROR) << Prefixe(trace) << "DonneContenuArborescent appelé avec le type de contenu BorneSuperieure.\n";
        break;
    default:
        // Values outside 0 to 30 leave without a log line. Inside, 16 is reported as an invalid
        // kind and 0 as an XML kind, which points the caller to another service.
        if (n < 0 || n > 30)
            break;
        if (!EstTypeContenuValide(type))
            LOG(ERROR) << Prefixe(trace) << "DonneContenuArborescent appelé avec un type de contenu invalide: " << n
                       << "\n";
        else
            LOG(ERROR) << Prefixe(trace) << "DonneContenuArborescent appelé avec un type de contenu XML: " << n << "\n";
        break;
    }
    return racine;
}

// ---- The works overview of a word ----

namespace {

// Asks the engine for each work in turn, then fills in the summaries. The order of the blocks is
// the order of the result, so moving one changes what front ends list. The caller holds the
// context's mutex and the loan.
std::vector<InfosContenuOuvrage> Apercu(StTrace const &trace, InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat &mot)
{
    std::vector<InfosContenuOuvrage> ouvrages;
    // Common exit of the blocks: each one decides through garder whether its work is listed. The
    // summary starts empty and is filled at the end, once the rows are known.
    auto const ajoute = [&](eOuvrage o, int32_t nombre, bool cache, bool garder) {
        if (garder)
            ouvrages.push_back({o, nombre, UniChaine(), cache});
    };
    PreferencesOuvrage prefs;
    impl.MetsPrefsOuvrageConseillees(&mot, prefs);
    // A copy, so that the added flag reaches the definitions and synonyms generators while the
    // families below are still counted with the recommended preferences alone.
    PreferencesOuvrage prefs8 = prefs;
    prefs8.Ajoute(static_cast<PreferencesOuvrage::eTypeInfoPrefOuvrage>(0x08));
    PreferencesDefinition prefsDef;
    impl.MetsPrefsDefinitionConseillees(&mot, prefsDef);

    {
        std::unique_ptr<XMLGenerateurDefinitions> const def(
            impl.DonneGenerateurDef(&mot, true, true, prefs8, PreferencesDefinition(prefsDef.DonneValeur() | 4)));
        // The cast covers two cases in one test, as it gives null both for a missing generator and
        // for one of another class. The work is then skipped and the others are still examined.
        auto const *propre = dynamic_cast<XMLGenerateurDefinitionsImpl const *>(def.get());
        if (!propre) {
            LOG(INFO) << Prefixe(trace) << "Impossible d'instancier le générateur des définitions.\n";
        } else {
            // Locutions and proverbs count with the definitions: 3 definitions and 2 of those make
            // 5.
            int32_t const nombre = propre->DonneNbDef(true) + propre->DonneNbDefLocEtProv();
            bool const cache = propre->AContenuSansCensure();
            // A word with no definition keeps its row if something is hidden or if this bit of its
            // format mask is set, so a row with a count of 0 is possible.
            ajoute(OuvrageDefinitions, nombre, cache, nombre != 0 || (mot.MasqueFormat() & 0x10u) != 0 || cache);
        }
    }
    // One pass per work, synonyms first. The generator call has one output for each, and passing
    // null for the other requests a single generator at a time.
    for (bool synonymes : {true, false}) {
        XMLGenerateurSynonymes *brut = nullptr;
        impl.DonneGenerateurSynAnt(&mot, true, synonymes ? &brut : nullptr, synonymes ? nullptr : &brut, prefs8,
                                   InterfaceRovavoImpl::OptionsAffichage());
        // Takes ownership at once of the raw pointer the call filled, so that the continue below
        // does not leak it.
        std::unique_ptr<XMLGenerateurSynonymes> const gen(brut);
        auto *propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(gen.get());
        if (!propre) {
            LOG(INFO) << Prefixe(trace)
                      << (synonymes ? "Impossible d'instancier le générateur des synonymes.\n"
                                    : "Impossible d'instancier le générateur des Antonymes.\n");
            continue;
        }
        int32_t const nombre = propre->DonneNbElementQuOnAffiche();
        bool const cache = propre->AContenuSansCensure();
        ajoute(synonymes ? OuvrageSynonymes : OuvrageAntonymes, nombre, cache, nombre != 0 || cache);
    }
    {
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbCombis(&mot, &total);
        // Listed when something is shown or something is hidden: 0 shown out of 4 still gives a
        // row, which later receives the notice of controlled access.
        ajoute(OuvrageCooccurrences, nombre, total > nombre, nombre > 0 || total > nombre);
    }
    {
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbChampLexical(&mot, &total);
        ajoute(OuvrageChampLexical, nombre, total > nombre, nombre > 0 || total > nombre);
    }
    {
        nbk::TableTriee<UniChaine, unsigned int> options;
        options[kOptionConjugaisonAfficherPhonetique] = 1;
        options[kOptionConjugaisonVariantePhonetique] = 0;
        std::unique_ptr<XMLGenerateurConjugaisons> const conj(impl.DonneGenerateurConjugaisons(&mot, options));
        int32_t const nombre = conj ? static_cast<int32_t>(conj->DonneNbConjugaisons()) : 0;
        ajoute(OuvrageConjugaison, nombre, nombre >= 1, nombre >= 1);
    }
    {
        int32_t nombre = 0;
        int32_t cache = 0;
        // With false and a null list the call is used for its counts alone, whereas
        // RemplisFamilles asks for the members too.
        impl.DonneFamillesMot(&mot, false, nullptr, &nombre, &cache, prefs.DonneValeur());
        ajoute(OuvrageFamille, nombre, cache > 0, nombre > 0 || cache > 0);
    }
    {
        int32_t total = 0;
        int32_t const nombre = impl.DonneNbCitations(&mot, &total);
        ajoute(OuvrageCitations, nombre, total > nombre, nombre > 0 || total > nombre);
    }
    {
        std::unique_ptr<XMLGenerateurHistorique> const historique(
            impl.DonneHistorique(&mot, PreferencesOuvrage(), PreferencesDefinition()));
        auto const *propre = dynamic_cast<XMLGenerateurHistoriqueImpl const *>(historique.get());
        int32_t const nombre = propre ? static_cast<int32_t>(propre->DonneNbHistorique()) : 0;
        bool const cache = nombre >= 1 || (propre && propre->AContenuSansCensure());
        ajoute(OuvrageHistorique, nombre, cache, nombre > 0 || cache);
    }
    {
        // The engine counts rhymes by searching them: the words of the
        // default search are the count.
        OptionsFiltreRimes const filtre(mot.DonneLangue());
        std::unique_ptr<StructureRimes> const rimes(impl.DonneStructureRimes(&mot, OptionsTriRimes(), filtre, UniChaine(), false));
        int32_t nombre = 0;
        // Adds up the words of the groups without looking at their traits, so neither the
        // filtering level nor the field bit plays a part in this number.
        if (rimes)
            for (GroupeRimes const *g : rimes->PreteGroupesRimes())
                if (g)
                    nombre += static_cast<int32_t>(g->PreteMotsRimes().size());
        ajoute(OuvrageRimes, nombre, false, nombre != 0);
    }
    nbk::ListeT<ResumesDicos::Resume> resumes;
    impl.DonneResumesPourMot(&mot, &resumes, false, false);
    // Summaries are attached to rows that already exist. A summary whose type matches no work, or
    // whose work was not listed above, is ignored and adds no row.
    for (ResumesDicos::Resume const &r : resumes) {
        std::optional<eOuvrage> const o = DonneOuvragePourTypeResume(static_cast<int32_t>(r.type));
        if (!o)
            continue;
        for (InfosContenuOuvrage &entree : ouvrages)
            if (entree.ouvrage == *o) {
                entree.resume = serviceslexicaux::DonneChaineFormateeAwTrace(
                    trace, kSource, UniChaine(r.ChaineResume()), serviceslexicaux::TableBalisesApercu(),
                    "DonneInfosContenuOuvrage()");
                // A work has at most one row, so the search can stop at the first match.
                break;
            }
    }
    // Runs after the summaries so that the notice replaces any text set for a work whose items are
    // all hidden. A work with hidden items but a count above 0 keeps its summary.
    for (InfosContenuOuvrage &entree : ouvrages)
        if (entree.nombre == 0 && entree.aContenuSansCensure)
            entree.resume = UniChaine(u"<span class=\"apercu-acces-controlay\">") +
                            InterfaceRovavo::DonneChaineAccesControle(impl.DonneContextePerso(), mot.DonneLangue()) +
                            UniChaine(u"</span>");
    return ouvrages;
}

} // namespace

std::vector<InfosContenuOuvrage> DonneInfosContenuOuvrage(StTrace const &trace, ContextePerso const &contexte,
                                                          UniChaine const &fragment)
{
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return {};
    MotResultatPtr const mot = serviceslexicaux::ResousMot(*emprunt.Impl(), fragment);
    if (!mot) {
        LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat pour le fragment " << EnUTF8(fragment)
                     << ".\n";
        return {};
    }
    // The vector is complete before the locals are released, and its rows hold values, with no
    // pointer to the word or the interface.
    return Apercu(trace, *emprunt.Impl(), *mot);
}

std::optional<InfosMot> DonneInfosMot(StTrace const &trace, ContextePerso const &contexte, UniChaine const &fragment)
{
    // Declared outside the block so that it survives the release of the word, the interface and
    // the mutex at the closing brace, before the last two services are called.
    InfosMot infos;
    {
        std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
        EmpruntInterface const emprunt(contexte);
        if (!emprunt.Impl())
            return std::nullopt;
        MotResultatPtr const mot = serviceslexicaux::ResousMot(*emprunt.Impl(), fragment);
        if (!mot) {
            LOG(WARNING) << Prefixe(trace) << "Impossible de charger le MotResultat.\n";
            return std::nullopt;
        }
        // Converted while the interface is still on loan, since the conversion needs both it and
        // the word.
        infos.mot = DonneMotPourMotResultat(*emprunt.Impl(), *mot);
        infos.ouvrages = Apercu(trace, *emprunt.Impl(), *mot);
    }
    // Each takes the context's mutex again, for its own loan.
    UniChaine const propre = infos.mot.fragmentEncoday;
    // Uses the fragment of the word that was found, not the caller's text, so both lookups start
    // from the same word as the rest of the page. A failure there leaves an empty list and does
    // not cancel the result.
    infos.homographes = DonneHomographes(trace, contexte, propre);
    infos.traductions = DonneTraductions(trace, contexte, propre);
    return infos;
}

// Collects the candidate words for the combination's translation, picks one in decreasing order of
// confidence, and falls back on the translation's text. The result copies the keys of the word
// retained, so nothing in it depends on the loan.
std::optional<InfosTraductionCooccurrence> DonneInfosTraductionCooccurrence(ContextePerso const &contexte,
                                                                            UniChaine const &fragment, int idCombi)
{
    std::unique_lock const verrou = serviceslexicaux::VerrouilleContexte(contexte);
    EmpruntInterface const emprunt(contexte);
    if (!emprunt.Impl())
        return std::nullopt;
    InterfaceRovavoImpl &impl = *emprunt.Impl();
    MotResultatPtr const mot(impl.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    std::vector<UniChaine> textes;
    std::optional<unsigned int> numero;
    // One call fills three things: the candidates, the texts used as the last resort, and the
    // combination number, which stays absent if the engine sets none.
    std::vector<MotResultatPtr> const candidats =
        impl.DonneMotsResultatsTraductionPourCombi(mot.get(), idCombi, textes, numero);
    // Accepts a candidate only if it is an entry; a null pointer or another class fails the cast
    // and counts as not being one.
    auto const estEntree = [](MotResultatPtr const &c) {
        auto const *propre = dynamic_cast<MotResultatImpl const *>(c.get());
        return propre && propre->EstEntree();
    };
    InterfaceRovavo_MotResultat const *choisi = nullptr;
    // A lone entry is taken without checking that it translates the word, as there is nothing to
    // choose between.
    if (candidats.size() == 1 && estEntree(candidats.front()))
        choisi = candidats.front().get();
    for (MotResultatPtr const &c : candidats) {
        if (choisi)
            break;
        auto const *propre = dynamic_cast<MotResultatImpl const *>(c.get());
        // Prefers an entry that the engine recognises as a translation of the word. With A an
        // entry that is not and B an entry that is, B is chosen even though A comes first.
        if (propre && propre->EstEntree() && propre->EstUneTraductionDe(mot.get(), &impl))
            choisi = c.get();
    }
    for (MotResultatPtr const &c : candidats) {
        if (choisi)
            break;
        // Reached when no candidate passed the stricter test: the first entry in the engine's
        // order is taken, so A if neither A nor B was a recognised translation.
        if (estEntree(c))
            choisi = c.get();
    }
    // The choice is cloned because the candidates vector owns the original; retenu then has one
    // owner whether it comes from here or from the text search below.
    MotResultatPtr retenu(choisi ? choisi->Clone() : nullptr);
    // Only the first text is tried, and only when no candidate was an entry. If that fails too,
    // the answer is absent.
    if (!retenu && !textes.empty())
        retenu.reset(impl.DonneMeilleurMotResultat(textes.front(), 6u));
    if (!retenu)
        return std::nullopt;
    InfosTraductionCooccurrence infos;
    infos.fragmentEncoday = retenu->DonneFragmentEncoday(false);
    infos.clePrimaire1 = retenu->DonneClePrimaire(kClePrimaireMot);
    infos.clePrimaire3 = retenu->DonneClePrimaire(kClePrimaireFormeFlechie);
    // The number is copied only when present, so a caller can tell a missing number from 0.
    if (numero)
        infos.numero = static_cast<uint32_t>(*numero);
    return infos;
}

} // namespace dictionnaires
