// The saved forms of a query: token list, text form, text form with options and
// property tree. Written forms are checked against hand-written texts, hand-written
// texts (older forms, short, damaged, hostile) are read, and every query the
// catalogue builds survives all four forms.

#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

namespace {

using Groupe = CritereGroupeRechercheAvancee;
using Simple = CritereSimpleRechercheAvancee;
using Logique = Groupe::eTypeOperateurLogique;
using PtrCritere = std::shared_ptr<CritereRechercheAvancee>;
using V = ValeurRechercheAvancee;
using OptionsRequete = CritereRechercheAvancee::TableOptionsRequete;
using OptionsAffichage = CritereRechercheAvancee::TableOptionsAffichage;

// Builds a simple criterion with its parameters set in the order given. Without a list it has
// none, which the text form writes as a count of 0.
std::shared_ptr<Simple> S(UniChaine const &ident, std::initializer_list<std::pair<UniChaine, V>> parametres = {})
{
    auto c = std::make_shared<Simple>(ident);
    for (auto const &[nom, valeur] : parametres)
        c->MetsParametre(nom, valeur);
    return c;
}

// Builds a group whose children keep the order of the list. The children are shared, not copied,
// so a criterion changed later changes inside the group too.
std::shared_ptr<Groupe> G(Logique operateur, std::initializer_list<PtrCritere> enfants)
{
    auto g = std::make_shared<Groupe>(operateur);
    for (auto const &c : enfants)
        g->AjouteCritere(c);
    return g;
}

// Compares by content, not by pointer. A null on either side gives false, even when both are null,
// so a form that reads back as nothing cannot pass for equal.
bool Egaux(PtrCritere const &a, PtrCritere const &b)
{
    return a && b && *a == *b;
}

// Writes to the text form and reads it back; the result is null if the reader refuses the text.
PtrCritere ParTexte(PtrCritere const &c)
{
    return CritereRechercheAvancee::DeserialiseDeChaine(c->SerialiseDansChaine());
}

// The same round trip through a property tree, which is fresh for each call.
PtrCritere ParArbre(PtrCritere const &c)
{
    boost::property_tree::ptree arbre;
    c->Serialise(arbre);
    return CritereRechercheAvancee::Deserialise(arbre);
}

// The token reader on the tokens of the text form; it must stop at their end.
PtrCritere ParJetons(PtrCritere const &c)
{
    std::vector<UniChaine> const jetons = UniChaineJetonise(c->SerialiseDansChaine(), u'|', true, true);
    // The reader takes this iterator by reference and moves it past what it consumes, so its final
    // position can be checked. It points into jetons, which must stay alive until the reading is
    // done.
    std::vector<UniChaine>::const_iterator courant = jetons.cbegin();
    PtrCritere lu = CritereRechercheAvancee::Deserialise(courant, jetons.cend());
    EXPECT_TRUE(courant == jetons.cend());
    return lu;
}

TEST(SauvegardeRequete, TextFormOfASmallQuery)
{
    auto requete = G(Logique::kEt, {S(kCritereMot)});
    // The tokens are the type, the active flag, the ident (empty for a group), the operator and
    // the number of children. The child follows in the same stream with its own type, flag, ident
    // and a count of 0 parameters.
    EXPECT_EQ(requete->SerialiseDansChaine().Texte(), u"Groupe|1||Conjonction|1|Simple|1|Mot|0");
    PtrCritere lu = CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(u"Groupe|1||Conjonction|1|Simple|1|Mot|0"));
    ASSERT_TRUE(lu && lu->EstUnGroupe());
    auto const &g = static_cast<Groupe &>(*lu);
    EXPECT_EQ(g.TypeOperateurLogique(), Logique::kEt);
    ASSERT_EQ(g.Taille(), 1u);
    EXPECT_EQ(g.PreteCritereAIndex(0)->Ident(), kCritereMot);
    EXPECT_TRUE(g.PreteCritereAIndex(0)->EstCochay());

    // Escapes: a separator and a backslash inside tokens.
    auto echappe = S(UniChaine(u"a|b"), {{kParametreResultatAttendu, V(UniChaine(u"a\\"))}});
    // In the text itself the ident becomes a\|b and the value a\\, each special character gaining
    // one backslash. The C++ literal doubles them once more.
    EXPECT_EQ(echappe->SerialiseDansChaine().Texte(), u"Simple|1|a\\|b|1|ResultatAttendu|Chaine|a\\\\");
    PtrCritere relu = ParTexte(echappe);
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->Ident().Texte(), u"a|b");
    EXPECT_EQ(static_cast<Simple &>(*relu).Parametre(kParametreResultatAttendu).ValeurChaine().Texte(), u"a\\");

    // The other operators, and one outside the table.
    EXPECT_EQ(G(Logique::kOu, {})->SerialiseDansChaine().Texte(), u"Groupe|1||Disjonction|0");
    EXPECT_EQ(G(Logique::kAucun, {})->SerialiseDansChaine().Texte(), u"Groupe|1||Aucun|0");
    // An operator value without a name is written as an empty token, which keeps the count in its
    // place.
    EXPECT_EQ(G(static_cast<Logique>(7), {})->SerialiseDansChaine().Texte(), u"Groupe|1|||0");
    auto decoche = S(kCritereMot);
    // The flag is the second token, so an inactive criterion differs from an active one by that 0
    // alone.
    decoche->MetsEstActif(false);
    EXPECT_EQ(decoche->SerialiseDansChaine().Texte(), u"Simple|0|Mot|0");
}

// The same criterion, whatever order its parameters were set in, writes one
// text and one tree: favourites and the history compare saved queries as texts,
// and a query read back from its text wrote its parameters in another order
// (found by the request fuzz harness: the text read, written and read again
// no longer wrote the same).
TEST(SauvegardeRequete, ParametersAreWrittenByNameWhateverTheirOrder)
{
    // A value built without arguments is written as its type, Inconnu, with nothing after it. The
    // string and the number take a further token for their content.
    std::vector<std::pair<UniChaine, V>> const parametres = {
        {UniChaine(u"2"), V()},
        {UniChaine(u"OptionszRecherche"), V()},
        {UniChaine(u"1"), V()},
        {kParametreResultatAttendu, V(UniChaine(u"chev"))},
        {UniChaine(u"Zeta"), V(3)},
    };
    // Sets the same parameters in the order of the given indexes, so two calls differ in insertion
    // order and in nothing else.
    auto dans = [](std::vector<std::size_t> const &ordre, std::vector<std::pair<UniChaine, V>> const &p) {
        auto c = std::make_shared<Simple>(kCritereMot);
        for (std::size_t i : ordre)
            c->MetsParametre(p[i].first, p[i].second);
        return c;
    };
    auto const a = dans({0, 1, 2, 3, 4}, parametres);
    // Inserted as Zeta, 1, ResultatAttendu, OptionszRecherche, 2, yet the text must list them as
    // 1, 2, OptionszRecherche, ResultatAttendu, Zeta, the same as for a.
    auto const b = dans({4, 2, 3, 1, 0}, parametres);
    EXPECT_EQ(a->SerialiseDansChaine(), b->SerialiseDansChaine());
    EXPECT_EQ(a->SerialiseDansChaine().Texte(),
              u"Simple|1|Mot|5|1|Inconnu|2|Inconnu|OptionszRecherche|Inconnu|ResultatAttendu|Chaine|chev|Zeta|"
              u"Nombre|3");
    // Read back, written again: the same text, and the same tree.
    EXPECT_EQ(ParTexte(a)->SerialiseDansChaine(), a->SerialiseDansChaine());
    boost::property_tree::ptree arbreA;
    boost::property_tree::ptree arbreB;
    a->Serialise(arbreA);
    b->Serialise(arbreB);
    // Equality of property trees also looks at the order of the children, so parameters written in
    // another order would fail here.
    EXPECT_TRUE(arbreA == arbreB);

    // The text the harness found, inside a request's group.
    UniChaine const trouve(u"Groupe|1||Conjonction|1|Simple|1|Mot|3|2|Inconnu|OptionszRecherche|Inconnu|1|Inconnu");
    PtrCritere const lu = CritereRechercheAvancee::DeserialiseDeChaine(trouve);
    ASSERT_TRUE(lu);
    UniChaine const ecrit = lu->SerialiseDansChaine();
    EXPECT_EQ(ParTexte(lu)->SerialiseDansChaine(), ecrit);
}

// The rows fix how the reader settles doubtful input. A type it does not know gives null at the
// top but is skipped among children. Counts are upper limits: 5 announced with one child present
// gives one child, and -3 gives none. A parameter present twice keeps its last value. A missing
// flag reads as active, while a flag that is not a number reads as inactive, except that a group
// stays active even with 0.
TEST(SauvegardeRequete, HandWrittenTextForms)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        PtrCritere attendu; // null: nothing read
    } const kCas[] = {
        {"vide", u"", nullptr},
        {"typeInconnu", u"Groupes|1||Conjonction|0", nullptr},
        {"simpleSeul", u"Simple|1|Mot|1|Operateur|Chaine|Contient", S(kCritereMot, {{kParametreOperateur, V(kOperateurContient)}})},
        {"sansDrapeau", u"Simple", S(UniChaine())},
        {"drapeauNonNumerique", u"Simple|oui|Mot", [] { auto s = S(kCritereMot); s->MetsEstActif(false); return s; }()},
        {"groupeDecocheResteActif", u"Groupe|0||Disjonction|0", G(Logique::kOu, {})},
        {"operateurInconnu", u"Groupe|1||Et|0", G(Logique::kAucun, {})},
        {"enfantInconnuSaute", u"Groupe|1||Conjonction|3|Truc|Simple|1|Mot|0", G(Logique::kEt, {S(kCritereMot)})},
        {"compteTropGrand", u"Groupe|1||Conjonction|5|Simple|1|Mot|0", G(Logique::kEt, {S(kCritereMot)})},
        {"compteNegatif", u"Groupe|1||Conjonction|-3|Simple|1|Mot|0", G(Logique::kEt, {})},
        {"parametresCoupes", u"Simple|1|Mot|3|ResultatAttendu|Chaine|chat",
         S(kCritereMot, {{kParametreResultatAttendu, V(UniChaine(u"chat"))}})},
        {"parametreEnDouble", u"Simple|1|Mot|2|Operateur|Chaine|a|Operateur|Chaine|b",
         S(kCritereMot, {{kParametreOperateur, V(UniChaine(u"b"))}})},
        // A smaller count leaves the tokens to the parent, which reads them as children.
        {"compteTropPetit", u"Groupe|1||Conjonction|2|Groupe|1||Aucun|1|Simple|1|Mot|0|Simple|1|Rime|0",
         G(Logique::kEt, {G(Logique::kAucun, {S(kCritereMot)}), S(kCritereRime)})},
        {"ancienMot",
         u"Groupe|1||Conjonction|1|Simple|1|Definition|1|ResultatAttendu|Mot|chat|nom|3|12|1|4",
         G(Logique::kEt, {S(kCritereDefinition, {{kParametreResultatAttendu,
                                                   V(UniChaine(u"chat"), UniChaine(u"nom"), 3, [] {
                                                       // The older text gives a word, category, 3, 12, then
                                                       // a count of 1 and the inflection 4. It names no
                                                       // language, and the expected value is French.
                                                       V::ListeNosFlexions l;
                                                       l.Ajoute(4);
                                                       return l;
                                                   }(), eLangue::Francais, 12)}})})},
        // A stray backslash at the end of a token stays as it is.
        {"echappementFinal", u"Simple|1|Mot\\", S(UniChaine(u"Mot\\"))},
        {"domainePetrole", u"Simple|1|Domaine|1|ResultatAttendu|Chaine|Petrole",
         S(kCritereDomaine, {{kParametreResultatAttendu, V(kDomaineTechnique)}})},
        {"domaineSansValeur", u"Simple|1|Domaine|0", S(kCritereDomaine, {{kParametreResultatAttendu, V()}})},
        {"petroleAilleurs", u"Simple|1|Mot|1|ResultatAttendu|Chaine|Petrole",
         S(kCritereMot, {{kParametreResultatAttendu, V(UniChaine(u"Petrole"))}})},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        PtrCritere lu = CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(c.texte));
        if (!c.attendu) {
            EXPECT_EQ(lu, nullptr);
            continue;
        }
        ASSERT_NE(lu, nullptr);
        // Checked for all the rows that read something, since the last branch below compares just
        // the ident besides this flag.
        EXPECT_EQ(lu->EstCochay(), c.attendu->EstCochay());
        // Two rows fall to the last branch: the criterion with an empty ident and the one whose
        // ident ends in a backslash. The others are compared in full, by value and by their
        // written text.
        if (c.attendu->EstUnGroupe() || c.attendu->Ident() == kCritereMot || c.attendu->Ident() == kCritereDomaine ||
            c.attendu->Ident() == kCritereDefinition) {
            // "domaineSansValeur": the adjustment adds a null "ResultatAttendu", which
            // equals nothing; compare it by hand.
            if (std::string(c.nom) == "domaineSansValeur") {
                auto const &s = static_cast<Simple &>(*lu);
                // The text announced 0 parameters, so the one found here was added while reading.
                EXPECT_EQ(s.Parametres().Taille(), 1u);
                EXPECT_TRUE(s.Parametre(kParametreResultatAttendu).EstNulle());
            } else {
                EXPECT_TRUE(*lu == *c.attendu) << lu->SerialiseDansChaine().Texte().size();
                EXPECT_EQ(lu->SerialiseDansChaine().Texte(), c.attendu->SerialiseDansChaine().Texte());
            }
        } else {
            EXPECT_EQ(lu->Ident(), c.attendu->Ident());
        }
    }
}

TEST(SauvegardeRequete, TextFormWithOptions)
{
    auto requete = G(Logique::kEt, {S(kCritereMot, {{kParametreResultatAttendu, V(UniChaine(u"a|b"))}})});
    OptionsRequete options;
    options[UniChaine(u"BitsLanguesActives")] = 5;
    // This is 2 to the 32nd plus 1. Just its low 32 bits are written, which leaves 1.
    options[UniChaine(u"Grand")] = 4294967297ull;
    options[UniChaine(u"Moins")] = ~uint64_t{0};
    OptionsAffichage affichage;
    // Set as b then a, but written as a then b, so display options are sorted by name like
    // parameters.
    affichage[UniChaine(u"b")] = UniChaine(u"2");
    affichage[UniChaine(u"a")] = UniChaine(u"x|y");
    UniChaine const texte = requete->SerialiseDansChaineAvecOptions(options, affichage);
    // Three parts are joined by bare separators: the query, the display options, the request
    // options. Each part is a token list that is escaped again as a whole. The value a|b thus
    // becomes a\|b in the query's own text and a\\\|b here.
    EXPECT_EQ(texte.Texte(), u"Groupe\\|1\\|\\|Conjonction\\|1\\|Simple\\|1\\|Mot\\|1\\|ResultatAttendu\\|Chaine\\|a\\\\\\|b"
                             u"|a\\|x\\\\\\|y\\|b\\|2"
                             u"|BitsLanguesActives\\|5\\|Grand\\|1\\|Moins\\|4294967295");

    OptionsRequete lues;
    OptionsAffichage affichees;
    // Put in beforehand to show that reading replaces the content of the table instead of adding
    // to it.
    lues[UniChaine(u"avant")] = 1;
    PtrCritere lu = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(texte, lues, affichees);
    ASSERT_TRUE(lu);
    EXPECT_TRUE(*lu == *requete);
    EXPECT_EQ(lues.Taille(), 3u);
    EXPECT_EQ(lues.ValeurPour(UniChaine(u"BitsLanguesActives")), 5u);
    EXPECT_EQ(lues.ValeurPour(UniChaine(u"Grand")), 1u);
    // The format holds 32 bits: all ones read back as the 32-bit pattern.
    EXPECT_EQ(lues.ValeurPour(UniChaine(u"Moins")), 0xFFFFFFFFull);
    EXPECT_FALSE(lues.Contient(UniChaine(u"avant")));
    EXPECT_EQ(affichees.ValeurPour(UniChaine(u"a")).Texte(), u"x|y");
    EXPECT_EQ(affichees.ValeurPour(UniChaine(u"b")).Texte(), u"2");

    // The text must split into exactly three parts at its bare separators: the plain query form
    // gives five and is refused with both tables empty. A part with an odd number of tokens gives
    // an empty table but does not stop the query from being read. In the other direction, an
    // unreadable query gives null while both tables are still filled.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool requete;
        uint64_t nbOptions, nbAffichage;
    } const kCas[] = {
        {"textePlat", u"Groupe|1||Conjonction|0", false, 0, 0},
        {"deuxParties", u"Groupe\\|1\\|\\|Aucun\\|0|a\\|b", false, 0, 0},
        {"quatreParties", u"Groupe\\|1\\|\\|Aucun\\|0|||", false, 0, 0},
        {"partiesVides", u"||", false, 0, 0},
        {"impair", u"Groupe\\|1\\|\\|Aucun\\|0|a\\|b\\|c|x\\|1\\|y", true, 0, 0},
        {"optionsNegatives", u"Groupe\\|1\\|\\|Aucun\\|0||x\\|-1\\|y\\|abc\\|z\\|99999999999", true, 3, 0},
        {"optionDoublon", u"Simple\\|1\\|Mot\\|0|a\\|1\\|a\\|2|x\\|1\\|x\\|2", true, 1, 1},
        {"requeteIllisible", u"Truc|a\\|b|x\\|1", false, 1, 1},
        {"barreObliqueFinale", u"Groupe\\|1\\|\\|Aucun\\|0||x\\|1\\", true, 1, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Fresh tables for each row, so the sizes below come from that row's text alone.
        OptionsRequete o;
        OptionsAffichage a;
        PtrCritere r = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(c.texte), o, a);
        EXPECT_EQ(r != nullptr, c.requete);
        EXPECT_EQ(o.Taille(), c.nbOptions);
        EXPECT_EQ(a.Taille(), c.nbAffichage);
    }
    OptionsRequete o;
    OptionsAffichage a;
    CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
        UniChaine(u"Groupe\\|1\\|\\|Aucun\\|0||x\\|-1\\|y\\|abc\\|z\\|99999999999"), o, a);
    // A written -1 widens to all 64 bits set, unlike 4294967295 above, which stays a 32-bit
    // pattern. Text that is not a number and a number too large for 32 bits both read as 0, and
    // the option itself is kept.
    EXPECT_EQ(o.ValeurPour(UniChaine(u"x")), ~uint64_t{0});
    EXPECT_EQ(o.ValeurPour(UniChaine(u"y")), 0u);
    EXPECT_EQ(o.ValeurPour(UniChaine(u"z")), 0u);
    // Uses the tables filled by the call before. With a name present twice, the last value wins in
    // both tables.
    CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(u"Simple\\|1\\|Mot\\|0|a\\|1\\|a\\|2|x\\|1\\|x\\|2"),
                                                            o, a);
    EXPECT_EQ(o.ValeurPour(UniChaine(u"x")), 2u);
    EXPECT_EQ(a.ValeurPour(UniChaine(u"a")).Texte(), u"2");
}

// Builds a tree from dotted paths: put creates the missing levels, and a path given twice keeps
// its last value. Items of a list cannot be made this way, since they all share an empty key.
boost::property_tree::ptree Arbre(std::initializer_list<std::pair<char const *, char const *>> cles)
{
    boost::property_tree::ptree a;
    for (auto const &[cle, valeur] : cles)
        a.put(cle, std::string(valeur));
    return a;
}

// Empties a tree level by level. Its own destructor recurses once per level and
// several calls deep each time: a tree thousands of levels deep then exceeds
// what ThreadSanitizer can follow of one call stack, which corrupts its state.
void DemonteArbre(boost::property_tree::ptree &arbre)
{
    // An explicit stack on the heap takes the place of the recursion. Swapping the tree in avoids
    // a copy and leaves the caller with an empty tree.
    std::vector<boost::property_tree::ptree> pile(1);
    pile.back().swap(arbre);
    while (!pile.empty()) {
        boost::property_tree::ptree niveau;
        // The level is taken out before the pop, because the pushes below may move the stack's
        // storage and would invalidate a reference into it.
        niveau.swap(pile.back());
        pile.pop_back();
        for (auto &enfant : niveau) {
            pile.emplace_back();
            // Leaves an empty node behind in niveau, so that when niveau is destroyed at the end
            // of the turn it is one level deep.
            pile.back().swap(enfant.second);
        }
    }
}

TEST(SauvegardeRequete, PropertyTree)
{
    // The accents check the conversion between the UTF-16 value and the narrow strings of the
    // tree.
    auto mot = S(kCritereMot, {{kParametreResultatAttendu, V(UniChaine(u"été"))}});
    auto requete = G(Logique::kOu, {mot, G(Logique::kEt, {})});
    boost::property_tree::ptree arbre;
    requete->Serialise(arbre);
    EXPECT_EQ(arbre.get<std::string>("CritereRechercheAvancee.TypeCritere"), "Groupe");
    EXPECT_EQ(arbre.get<std::string>("CritereRechercheAvancee.EstActif"), "true");
    EXPECT_EQ(arbre.get<std::string>("CritereRechercheAvancee.Identificateur"), "");
    EXPECT_EQ(arbre.get<std::string>("CritereRechercheAvancee.CritereGroupeRechercheAvancee.OperateurLogique"),
              "Disjonction");
    EXPECT_EQ(arbre.get<std::string>("CritereRechercheAvancee.CritereGroupeRechercheAvancee.NombreCriteres"), "2");
    auto const &enfants = arbre.get_child("CritereRechercheAvancee.CritereGroupeRechercheAvancee.Criteres");
    ASSERT_EQ(enfants.size(), 2u);
    auto const &premier = enfants.front().second;
    // Items of a list have an empty key, so they are told apart by position.
    EXPECT_EQ(enfants.front().first, "");
    EXPECT_EQ(premier.get<std::string>("CritereRechercheAvancee.TypeCritere"), "Simple");
    EXPECT_EQ(premier.get<std::string>("CritereRechercheAvancee.Identificateur"), "Mot");
    EXPECT_EQ(premier.get<std::string>("CritereRechercheAvancee.CritereSimpleRechercheAvancee.NombreParametres"),
              "1");
    // A reference into arbre, two levels of list down: the first parameter of the first child.
    auto const &parametre =
        premier.get_child("CritereRechercheAvancee.CritereSimpleRechercheAvancee.Parametres").front().second;
    EXPECT_EQ(parametre.get<std::string>("Clef"), "ResultatAttendu");
    EXPECT_EQ(parametre.get<std::string>("Valeur.Chaine"), "été");
    // An empty list is not written: only its count.
    auto const &vide = enfants.back().second;
    EXPECT_EQ(vide.get<std::string>("CritereRechercheAvancee.CritereGroupeRechercheAvancee.NombreCriteres"), "0");
    EXPECT_FALSE(vide.get_child_optional("CritereRechercheAvancee.CritereGroupeRechercheAvancee.Criteres"));
    EXPECT_TRUE(Egaux(ParArbre(requete), requete));

    // Hand-written trees.
    EXPECT_EQ(CritereRechercheAvancee::Deserialise(boost::property_tree::ptree()), nullptr);
    EXPECT_EQ(CritereRechercheAvancee::Deserialise(Arbre({{"CritereRechercheAvancee.TypeCritere", "Autre"}})), nullptr);
    PtrCritere sansDrapeau = CritereRechercheAvancee::Deserialise(
        Arbre({{"CritereRechercheAvancee.TypeCritere", "Simple"}, {"CritereRechercheAvancee.Identificateur", "Rime"}}));
    ASSERT_TRUE(sansDrapeau);
    EXPECT_TRUE(sansDrapeau->EstCochay());
    EXPECT_EQ(sansDrapeau->Ident(), kCritereRime);
    // Zero and false switch the criterion off. A word that cannot be read as a flag leaves it
    // active, which is the opposite of the text form, where oui reads as inactive.
    for (auto const &[texte, attendu] : {std::pair{"false", false}, std::pair{"0", false}, std::pair{"1", true},
                                         std::pair{"peut-être", true}}) {
        PtrCritere c = CritereRechercheAvancee::Deserialise(
            Arbre({{"CritereRechercheAvancee.TypeCritere", "Simple"}, {"CritereRechercheAvancee.EstActif", texte}}));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->EstCochay(), attendu) << texte;
    }

    // A count that does not match its list reads no children.
    boost::property_tree::ptree trois = arbre;
    // The list still holds 2 children. The query itself is read, with its operator, but comes back
    // empty.
    trois.put("CritereRechercheAvancee.CritereGroupeRechercheAvancee.NombreCriteres", std::string("3"));
    PtrCritere sansEnfants = CritereRechercheAvancee::Deserialise(trois);
    ASSERT_TRUE(sansEnfants);
    EXPECT_EQ(static_cast<Groupe &>(*sansEnfants).Taille(), 0u);
    EXPECT_EQ(static_cast<Groupe &>(*sansEnfants).TypeOperateurLogique(), Logique::kOu);

    // A value with an inflection that is not a number drops the whole query.
    boost::property_tree::ptree abime = arbre;
    // Walks to the first parameter of the first child and keeps a reference, so that the edits
    // below change abime in place.
    auto &p = abime.get_child("CritereRechercheAvancee.CritereGroupeRechercheAvancee.Criteres")
                  .front()
                  .second.get_child("CritereRechercheAvancee.CritereSimpleRechercheAvancee.Parametres")
                  .front()
                  .second;
    p.put_child("Valeur", Arbre({{"TypeValeur", "Mot"}, {"Mot.NombreFlexions", "1"}}));
    boost::property_tree::ptree liste;
    // The announced count of 1 matches the list, so the fault lies in the content x alone and not
    // in a count that disagrees.
    liste.push_back({"", boost::property_tree::ptree("x")});
    p.put_child("Valeur.Mot.Flexions", liste);
    EXPECT_EQ(CritereRechercheAvancee::Deserialise(abime), nullptr);
    // A "Domaine" value Petrole reads back as Technique here too.
    PtrCritere domaine = ParArbre(S(kCritereDomaine, {{kParametreResultatAttendu, V(UniChaine(u"Petrole"))}}));
    EXPECT_EQ(static_cast<Simple &>(*domaine).Parametre(kParametreResultatAttendu).ValeurChaine(), kDomaineTechnique);
}

// A text of n groups, each nested in the one before.
std::u16string Imbrique(int n)
{
    // The simple criterion at the end sits one level below the last group, so n groups make n + 1
    // levels.
    std::u16string t;
    for (int i = 0; i < n; ++i)
        t += u"Groupe|1||Conjonction|1|";
    return t + u"Simple|1|Mot|0";
}

TEST(SauvegardeRequete, HostileInputReadsInBoundedTime)
{
    auto const debut = std::chrono::steady_clock::now();
    // Deep nesting: levels beyond the limit read as null instead of overflowing the stack.
    for (int profondeur : {10, 64, 65, 10000}) {
        SCOPED_TRACE(profondeur);
        PtrCritere lu = CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(Imbrique(profondeur)));
        ASSERT_TRUE(lu);
        int niveaux = 0;
        CritereRechercheAvancee const *c = lu.get();
        // Goes down the first children and counts the groups. It ends with c on the simple
        // criterion, or null when the innermost group is empty.
        while (c && c->EstUnGroupe()) {
            ++niveaux;
            auto const &g = static_cast<Groupe const &>(*c);
            c = g.Taille() ? g.PreteCritereAIndex(0).get() : nullptr;
        }
        EXPECT_EQ(niveaux, std::min(profondeur, 64));
        // Non-null means that the simple criterion at the bottom was reached: true for 10, false
        // for 64 and above.
        EXPECT_EQ(c != nullptr, profondeur < 64);
    }
    // The same in a property tree, built by swaps (a copy per level would be quadratic).
    boost::property_tree::ptree profond = Arbre({{"CritereRechercheAvancee.TypeCritere", "Simple"}});
    for (int i = 0; i < 2000; ++i) {
        boost::property_tree::ptree parent = Arbre({{"CritereRechercheAvancee.TypeCritere", "Groupe"},
                                                    {"CritereRechercheAvancee.CritereGroupeRechercheAvancee.NombreCriteres", "1"}});
        boost::property_tree::ptree &liste =
            parent.put_child("CritereRechercheAvancee.CritereGroupeRechercheAvancee.Criteres", boost::property_tree::ptree());
        // Adds an empty item first and then swaps the tree into it, since passing profond to
        // push_back would copy all the levels built so far.
        liste.push_back({"", boost::property_tree::ptree()});
        liste.back().second.swap(profond);
        // After the swap above profond is empty, so parent ends up with the empty tree and its
        // destruction at the end of the turn costs next to nothing.
        profond.swap(parent);
    }
    EXPECT_NE(CritereRechercheAvancee::Deserialise(profond), nullptr);
    // Has to come before the end of the test, where the tree's own destructor would go down 2000
    // levels.
    DemonteArbre(profond);

    // More than 255 simple criteria would share numbers: refused.
    std::u16string large = u"Groupe|1||Conjonction|256";
    for (int i = 0; i < 256; ++i)
        large += u"|Simple|1|Mot|0";
    EXPECT_EQ(CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(large)), nullptr);
    // The largest number that is still accepted, which pins the limit from the other side.
    std::u16string juste = u"Groupe|1||Conjonction|255";
    for (int i = 0; i < 255; ++i)
        juste += u"|Simple|1|Mot|0";
    EXPECT_NE(CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(juste)), nullptr);

    // Ten megabytes of text: one huge token, then a flood of separators and escapes.
    std::u16string enorme = u"Simple|1|Mot|1|ResultatAttendu|Chaine|" + std::u16string(5'000'000, u'a');
    PtrCritere gros = CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(enorme));
    ASSERT_TRUE(gros);
    // The long value comes back with its full length: the reader sets no cap on a single token
    // here.
    EXPECT_EQ(static_cast<Simple &>(*gros).Parametre(kParametreResultatAttendu).ValeurChaine().Longueur(), 5'000'000);
    // The first token is empty, which is no known type, so the result is null however many
    // separators follow.
    std::u16string barres(1'000'000, u'|');
    EXPECT_EQ(CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(barres)), nullptr);
    // Five million backslashes contain no separator, so the text is a single part where three are
    // needed.
    std::u16string obliques(5'000'000, u'\\');
    OptionsRequete o;
    OptionsAffichage a;
    EXPECT_EQ(CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(obliques), o, a), nullptr);
    // Two billion children are announced and 100000 unknown ones follow. The reader has to stop at
    // the end of the tokens and not go by the count, nor reserve room for it. The unknown children
    // are skipped, which leaves an empty group.
    std::u16string compte = u"Groupe|1||Conjonction|2000000000";
    for (int i = 0; i < 100000; ++i)
        compte += u"|Truc";
    PtrCritere c = CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(compte));
    ASSERT_TRUE(c);
    EXPECT_EQ(static_cast<Groupe &>(*c).Taille(), 0u);
    // A loose ceiling for the whole test, building of the inputs included. It is meant to catch
    // reading time that grows out of proportion, not to measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(120));
}

TEST(SauvegardeRequete, TruncatedTextsOfARealQuery)
{
    // Every prefix of a saved query reads without throwing, to a query or to null.
    auto requete = G(Logique::kEt, {S(kCritereMot, {{kParametreOperateur, V(kOperateurContient)},
                                                     {kParametreResultatAttendu, V(UniChaine(u"chat"))}}),
                                     S(kCritereNombreDeLettres, {{kParametreResultatAttendu, V(7)}}),
                                     S(kCritereDefinition, {{kParametreResultatAttendu,
                                                             V(UniChaine(u"chat"), UniChaine(u"nom"), 1, {},
                                                               eLangue::Francais, 12)}})});
    OptionsRequete options;
    options[UniChaine(u"AccepteNonAlpha")] = 1;
    OptionsAffichage affichage;
    affichage[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"croissant");
    std::u16string const texte = requete->SerialiseDansChaineAvecOptions(options, affichage).Texte();
    std::u16string const plat = requete->SerialiseDansChaine().Texte();
    // The bound is inclusive, so both the empty text and the complete one are tried. Some cuts
    // fall between a backslash and the character it escapes.
    for (std::size_t n = 0; n <= texte.size(); ++n) {
        OptionsRequete o;
        OptionsAffichage a;
        // The returned query is ignored, since a cut text may rightly give either a query or null.
        EXPECT_NO_THROW(CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(UniChaine(texte.substr(0, n)), o, a));
    }
    for (std::size_t n = 0; n <= plat.size(); ++n)
        EXPECT_NO_THROW(CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(plat.substr(0, n))));
    // Every token dropped in turn.
    for (std::size_t i = 0;; ++i) {
        std::size_t debut = 0;
        // Moves debut past i separators, to the start of token i. It becomes npos once the text
        // has fewer than i separators, which ends the outer loop.
        for (std::size_t k = 0; k < i && debut != std::u16string::npos; ++k) {
            debut = plat.find(u'|', debut);
            debut = debut == std::u16string::npos ? debut : debut + 1;
        }
        if (debut == std::u16string::npos)
            break;
        std::size_t const fin = plat.find(u'|', debut);
        // The token goes together with the separator after it. From A|B|C, dropping B gives A|C;
        // dropping C leaves A|B| because the last token has no separator after it.
        std::u16string sans = plat.substr(0, debut) + (fin == std::u16string::npos ? u"" : plat.substr(fin + 1));
        EXPECT_NO_THROW(CritereRechercheAvancee::DeserialiseDeChaine(UniChaine(sans))) << i;
    }
}

// Every query made from the catalogue's criteria, with their defaults and with a
// value searched, comes back equal from the four forms; the fixture modules
// rewrite the inflection numbers on the way, so a form that skips them fails.
class SauvegardeRequeteCatalogue : public ::testing::Test {
protected:
    // The modules must be registered before the catalogues are rebuilt, so that the rebuilt
    // catalogues are made with them in place.
    void SetUp() override
    {
        fixture::EnregistreModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
    // Undoes the set-up in the same order, modules first, then the catalogues. Without the
    // rebuild, later tests in the same process would go on with catalogues made while the fixture
    // modules were registered.
    void TearDown() override
    {
        fixture::RetireModulesFixture();
        ReconstruisCataloguesCriteresPourTests();
    }
};

TEST_F(SauvegardeRequeteCatalogue, EveryCatalogueQuerySurvivesEveryForm)
{
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    ListeDescriptionsCritere const &catalogue = PreteDescriptionsCritere(contexte);
    // The exact size is required, so adding or removing a criterion means updating this number. It
    // also keeps the loop below from passing on an empty catalogue.
    ASSERT_EQ(catalogue.Taille(), 20u);
    V::ListeNosFlexions flexions;
    flexions.Ajoute(0);
    flexions.Ajoute(7);
    // The fixture module writes 254 as 255, which the end of the test checks.
    flexions.Ajoute(254);
    auto tous = std::make_shared<Groupe>(Logique::kOu);
    for (DescriptionCritere const &d : catalogue) {
        SCOPED_TRACE(std::string(d.Ident().PreteUTF8()));
        std::shared_ptr<Simple> defaut = d.CreerCritere(contexte.DonnePrefs());
        // A second object and not a second pointer to the first, because its parameter is changed
        // below while defaut must keep the default values.
        std::shared_ptr<Simple> rempli = d.CreerCritere(contexte.DonnePrefs());
        // Other types keep their defaults in both objects. The word holds a separator and a
        // backslash to exercise the escapes, and its number, 4000000000, does not fit in a signed
        // 32-bit integer.
        if (d.TypeResultatAttendu() == eTypeResultatAttendu::kMot)
            rempli->MetsParametre(kParametreResultatAttendu,
                                  V(UniChaine(u"œuvre|d\\art"), UniChaine(u"nom"), 3, flexions, eLangue::Anglais,
                                    4000000000u, nbk::ChaineN(u"PERSO")));
        // Tries the criterion alone, with and without a searched value, and then nested in a
        // group.
        for (PtrCritere const &c : {PtrCritere(defaut), PtrCritere(rempli), PtrCritere(G(Logique::kEt, {rempli}))}) {
            EXPECT_TRUE(Egaux(ParTexte(c), c));
            EXPECT_TRUE(Egaux(ParArbre(c), c));
            EXPECT_TRUE(Egaux(ParJetons(c), c));
            // Declared inside the loop, so that neither table carries anything over from the
            // previous shape.
            OptionsRequete o, lues;
            o[UniChaine(u"SlmtFormeCanonique")] = 1;
            OptionsAffichage a, affichees;
            a[UniChaine(u"kOptionAffichageTitreEntete")] = UniChaine(u"kOptionAffichageRATitreEnteteMot");
            PtrCritere lu = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(
                c->SerialiseDansChaineAvecOptions(o, a), lues, affichees);
            EXPECT_TRUE(Egaux(lu, c));
            EXPECT_TRUE(lues == o);
            EXPECT_TRUE(affichees == a);
        }
        // Gathers one large query: 20 criteria directly and 20 more inside groups of their own
        // make 40 simple criteria, well under the limit of 255.
        tous->AjouteCritere(rempli);
        tous->AjouteCritere(G(Logique::kAucun, {defaut}));
    }
    EXPECT_TRUE(Egaux(ParTexte(tous), tous));
    EXPECT_TRUE(Egaux(ParArbre(tous), tous));

    // The module really rewrote the inflections on the way out.
    std::vector<UniChaine> jetons;
    // Serialises the value by itself, so that the last token is its last inflection.
    V(UniChaine(u"a"), UniChaine(u"nom"), 3, flexions, eLangue::Anglais, 9).Serialise(jetons);
    EXPECT_EQ(jetons.back().Texte(), u"255");
}

} // namespace
