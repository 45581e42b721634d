// The rules a text triggers (matching through the trigger table), the rules of
// a word, and the word services of the rule editors.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/tests/personal/CollectionAlertesFixture.h"

namespace {

using namespace essai_alertes;

// Builds complete rules and turns matches into short strings, so that the tests can compare whole
// result lists at once.
struct AlertesPersoCorrespondance : AlertesPersoTest {
    // A textual rule of any type; a replacement by a word gets the lexicon's
    // "remédier".
    std::shared_ptr<AlertePerso> Regle(char16_t const *id, char16_t const *declencheur, eTypeAlertePerso type,
                                       uint32_t langue = 2, bool respecteCasse = false)
    {
        // The type is set before the correction because MetsCorrection decides by type what it
        // keeps. A type of kTypeAlertePersoNonChoisi would fail the EstOK check below.
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsIdUnique(id);
        a->MetsType(type);
        a->MetsDeclencheur(nullptr, declencheur, langue);
        if (type == kTypeAlertePersoRemplacementMot)
            a->MetsCorrection(rovavo->Mot(u"FR:remedier").get(), u"");
        else if (type == kTypeAlertePersoRemplacementTexte)
            a->MetsCorrection(nullptr, u"remplacement");
        a->MetsAttributsCasse(respecteCasse ? kCasseAlertePersoRespectee : kCasseAlertePersoIgnoree);
        a->MetsTitre(contexte, u"Titre");
        a->MetsExplication(u"Explication");
        // An incomplete rule is kept out of the trigger tables, so it would show up later as a
        // missing match. Checking here names the faulty rule at once.
        EXPECT_TRUE(a->EstOK()) << nbk::to_string(nbk::ChaineN(id));
        return a;
    }

    // Each match as "rule@start+length".
    std::vector<std::string> Trouve(std::u16string const &texte, eLangue langue = eLangue::Francais,
                                    eTypeAlertePerso type = kTypeAlertePersoNonChoisi) const
    {
        // For example "Il faut pallier à cela." gives "pallier@8+9": eight units come before the
        // trigger, which is nine units long with its space. By default the search is in French and
        // no type is filtered out.
        std::vector<std::string> r;
        for (auto const &res : alertes.DonneAlertesPourTexte(nbk::ChaineN(std::u16string_view(texte)), langue, type))
            r.push_back(nbk::to_string(res.alerte->DonneIdUnique()) + "@" + std::to_string(res.debut) + "+" +
                        std::to_string(res.longueur));
        return r;
    }
};

using V = std::vector<std::string>;

TEST_F(AlertesPersoCorrespondance, TableDeCas)
{
    auto const dico = Liste(kL1);
    // Several rules differ in one point only: auj and aujCasse in their handling of case, colourEN
    // and colourFR in language, pomme and pommeDeTerre in length from the same start. All stay in
    // the list for every row, so each row also shows that the other rules keep silent.
    for (auto const &regle : {
             Regle(u"pallier", u"pallier à", kTypeAlertePersoRemplacementTexte),
             Regle(u"quebec", u"Québec", kTypeAlertePersoVerification, 2, true),
             Regle(u"auj", u"aujourd'hui", kTypeAlertePersoVerification),
             Regle(u"aujCasse", u"aujourd'hui", kTypeAlertePersoVerification, 2, true),
             Regle(u"chat", u"chat", kTypeAlertePersoVerification),
             Regle(u"colourEN", u"colour", kTypeAlertePersoVerification, 4),
             Regle(u"colourFR", u"colour", kTypeAlertePersoVerification, 2),
             Regle(u"utilize", u"utilize", kTypeAlertePersoRemplacementMot, 4),
             Regle(u"pomme", u"pomme", kTypeAlertePersoVerification),
             Regle(u"pommeDeTerre", u"pomme de terre", kTypeAlertePersoVerification),
             Regle(u"etc", u"etc.", kTypeAlertePersoVerification),
         })
        EXPECT_TRUE(alertes.AjouteAlerteDansDico(regle, dico));

    struct Cas {
        char const *nom;
        std::u16string texte;
        eLangue langue;
        // Acts as a filter. A check lets through checks and replacements by a text, a replacement
        // by a word lets through just its own kind, and kTypeAlertePersoNonChoisi filters nothing.
        eTypeAlertePerso type;
        // Compared in order: by position first, and at one position "pomme" comes before "pomme de
        // terre".
        V attendu;
    };
    // In the row with characters outside the BMP, each emoji takes two UTF-16 units: the first
    // fills 0 and 1, a space follows at 2 and "chat" starts at 3. The second emoji fills 8 and 9,
    // so the next "chat" starts at 11. Counting code points would give 2 and 9.
    Cas const cas[] = {
        {"plain match", u"Il faut pallier à cela.", eLangue::Francais, kTypeAlertePersoNonChoisi, {"pallier@8+9"}},
        {"case ignored", u"Il faut PALLIER À cela.", eLangue::Francais, kTypeAlertePersoNonChoisi, {"pallier@8+9"}},
        {"a missing accent is no match", u"Il faut pallier a cela.", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"an added accent is no match", u"Au Quebec.", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"a no-break space is a space", u"pallier\u00a0à", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"pallier@0+9"}},
        {"case respected", u"Au Québec.", eLangue::Francais, kTypeAlertePersoNonChoisi, {"quebec@3+6"}},
        {"case respected, other case", u"Au QUÉBEC.", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"typographic apostrophe", u"aujourd\u2019hui", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"auj@0+11", "aujCasse@0+11"}},
        {"apostrophe and case: only the rule that ignores case", u"Aujourd\u2019hui", eLangue::Francais,
         kTypeAlertePersoNonChoisi, {"auj@0+11"}},
        {"followed by a letter", u"Les chats", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"followed by a space", u"Le chat dort", eLangue::Francais, kTypeAlertePersoNonChoisi, {"chat@3+4"}},
        {"followed by punctuation", u"Le chat, il dort", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"chat@3+4"}},
        {"at the end of the text", u"Le chat", eLangue::Francais, kTypeAlertePersoNonChoisi, {"chat@3+4"}},
        {"inside a word", u"Un achat", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"not at a run start", u"dépallier à", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"a trigger ending in punctuation", u"Et etc. donc", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"etc@3+4"}},
        {"English only", u"A colour.", eLangue::Anglais, kTypeAlertePersoNonChoisi, {"colourEN@2+6"}},
        {"French only", u"A colour.", eLangue::Francais, kTypeAlertePersoNonChoisi, {"colourFR@2+6"}},
        {"type 2 keeps replacements by a word", u"utilize colour", eLangue::Anglais, kTypeAlertePersoRemplacementMot,
         {"utilize@0+7"}},
        {"type 1 keeps checks and replacements by a text", u"utilize colour", eLangue::Anglais,
         kTypeAlertePersoVerification, {"colourEN@8+6"}},
        {"type 1 with a replacement by a text", u"pallier à", eLangue::Francais, kTypeAlertePersoVerification,
         {"pallier@0+9"}},
        {"type 2 drops a replacement by a text", u"pallier à", eLangue::Francais, kTypeAlertePersoRemplacementMot,
         {}},
        {"any other type keeps all", u"utilize colour", eLangue::Anglais, kTypeAlertePersoNonChoisi,
         {"utilize@0+7", "colourEN@8+6"}},
        {"blanks only", u"  \u00a0\t ", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"empty text", u"", eLangue::Francais, kTypeAlertePersoNonChoisi, {}},
        {"leading blanks", u"  chat", eLangue::Francais, kTypeAlertePersoNonChoisi, {"chat@2+4"}},
        {"a character outside the BMP first: positions in UTF-16 units", u"\U0001F600 chat \U0001F431 chat",
         eLangue::Francais, kTypeAlertePersoNonChoisi, {"chat@3+4", "chat@11+4"}},
        {"increasing positions", u"chat, pallier à chat", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"chat@0+4", "pallier@6+9", "chat@16+4"}},
        {"two triggers at one position", u"Une pomme de terre", eLangue::Francais, kTypeAlertePersoNonChoisi,
         {"pomme@4+5", "pommeDeTerre@4+14"}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Trouve(c.texte, c.langue, c.type), c.attendu) << c.nom;
}

TEST_F(AlertesPersoCorrespondance, LesReglesDUnDeclencheurDansLOrdreDInsertion)
{
    auto const dico = Liste(kL1);
    // The rule b goes in before a, so the expected order b, a, c cannot come from sorting the
    // identifiers.
    alertes.AjouteAlerteDansDico(Regle(u"b", u"chat", kTypeAlertePersoVerification), dico);
    alertes.AjouteAlerteDansDico(Regle(u"a", u"chat", kTypeAlertePersoRemplacementTexte), dico);
    auto const supp = Regle(u"c", u"chien", kTypeAlertePersoRemplacementTexte);
    // The main trigger of this rule is "chien", so it can match "Un chat." through the further
    // trigger alone. Its own correction is empty, and the rule's suggestion takes its place. It is
    // set before the rule is added, so that the tables take it in.
    supp->MetsDeclencheursSupp({{u"chat", u""}});
    alertes.AjouteAlerteDansDico(supp, dico);
    auto const res = alertes.DonneAlertesPourTexte(u"Un chat.", eLangue::Francais, kTypeAlertePersoNonChoisi);
    // A fatal check, since the lines below index three results.
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[0].alerte->DonneIdUnique(), nbk::ChaineN(u"b"));
    EXPECT_EQ(res[1].alerte->DonneIdUnique(), nbk::ChaineN(u"a"));
    EXPECT_EQ(res[1].remplacement, nbk::ChaineN(u"remplacement"));
    EXPECT_EQ(res[2].alerte->DonneIdUnique(), nbk::ChaineN(u"c"));
    EXPECT_EQ(res[2].remplacement, nbk::ChaineN(u"remplacement")) << "the suggestion lent to a further trigger";
}

// The matching follows every change of the tables.
TEST_F(AlertesPersoCorrespondance, LesTablesSuiventLesChangements)
{
    auto const dico = Liste(kL1);
    auto const a = Regle(u"a", u"ancien", kTypeAlertePersoVerification);
    alertes.AjouteAlerteDansDico(a, dico);
    EXPECT_EQ(Trouve(u"un ancien mot"), V{"a@3+6"});

    // Edit: out of the tables, change, back in.
    alertes.SupprimeAlerteDansTables(a);
    // The change is made while the rule is out of the tables. TermineModifications then puts it
    // back under its new trigger, and the old one must no longer match.
    a->MetsDeclencheur(nullptr, u"nouveau", 2);
    alertes.TermineModifications(a);
    EXPECT_EQ(Trouve(u"un ancien mot"), V{});
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{"a@3+7"});

    // An edit that makes the rule invalid keeps it out.
    alertes.SupprimeAlerteDansTables(a);
    // Without an explanation EstOK is false, so TermineModifications does not put the rule back.
    // It still belongs to its list, which is why it can be repaired below.
    a->MetsExplication(u"");
    alertes.TermineModifications(a);
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{});
    // The rule is already out of the tables here, and taking it out a second time does no harm.
    // Once the explanation is back, the same steps make it match again.
    alertes.SupprimeAlerteDansTables(a);
    a->MetsExplication(u"Explication");
    alertes.TermineModifications(a);
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{"a@3+7"});

    // An inactive list, then active again.
    dico->MetsEstActif(alertes, false);
    // Deactivating a list hides its rules from the search without losing them: the same rule
    // matches again after the list is made active, with no need to add it anew.
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{});
    dico->MetsEstActif(alertes, true);
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{"a@3+7"});

    // Removed from its list.
    EXPECT_TRUE(alertes.SupprimeAlerteDansDico(u"a", kL1));
    EXPECT_EQ(Trouve(u"un nouveau mot"), V{});
    // This was the only rule, so the collection now counts as empty although the list itself is
    // still there to receive another rule.
    EXPECT_TRUE(alertes.EstVide());

    // A list removed from the collection takes its rules along.
    alertes.AjouteAlerteDansDico(Regle(u"b", u"autre", kTypeAlertePersoVerification), dico);
    EXPECT_EQ(Trouve(u"un autre mot"), V{"b@3+5"});
    // The local pointer keeps the list object alive after this call, yet its rules must no longer
    // match.
    alertes.SupprimeDico(dico);
    EXPECT_EQ(Trouve(u"un autre mot"), V{});
}

// Analysis workers match texts at once while nobody changes the collection.
TEST_F(AlertesPersoCorrespondance, PlusieursFilsCherchentEnMemeTemps)
{
    auto const dico = Liste(kL1);
    alertes.AjouteAlerteDansDico(Regle(u"chat", u"chat", kTypeAlertePersoVerification), dico);
    alertes.AjouteAlerteDansDico(Regle(u"pallier", u"pallier à", kTypeAlertePersoRemplacementTexte), dico);
    // One counter per thread, all created before the first thread starts, so no two threads write
    // to the same element and the vector does not move meanwhile.
    std::vector<std::size_t> trouvees(4, 0);
    std::vector<std::thread> fils;
    // The index is captured by value because the loop changes it while the threads run. The rest
    // is captured by reference and outlives them, since they are joined below.
    for (std::size_t f = 0; f < trouvees.size(); ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < 200; ++i)
                trouvees[f] += alertes.DonneAlertesPourTexte(u"Le chat doit pallier à tout, chat !", eLangue::Francais,
                                                             kTypeAlertePersoNonChoisi)
                                   .size();
        });
    for (auto &f : fils)
        f.join();
    // Each text holds three matches, "chat", "pallier à" and "chat" again, and 200 passes make
    // 600. The counters are read after the joins, when no thread writes to them.
    for (std::size_t n : trouvees)
        EXPECT_EQ(n, 600u);
}

TEST_F(AlertesPersoCorrespondance, LesReglesDUnMotTrieesParIdentifiant)
{
    auto const dico = Liste(kL1);
    // Inserted as z, x, b, so the expected "b", "z" shows that the rules of a word are sorted by
    // identifier, unlike those of a text trigger, which keep the order of insertion.
    alertes.AjouteAlerteDansDico(ParMot(u"z", u"FR:pallier"), dico);
    alertes.AjouteAlerteDansDico(ParMot(u"x", u"FR:chat"), dico);
    alertes.AjouteAlerteDansDico(ParMot(u"b", u"FR:pallier"), dico);
    auto Ids = [&](IdMot const &id) {
        std::vector<std::string> r;
        for (auto const &a : alertes.DonneAlertesPourMot(id))
            r.push_back(nbk::to_string(a->DonneIdUnique()));
        return r;
    };
    // The key is the dictionary together with the number: 103 in DFR is the word of two rules,
    // while 103 in DEN finds none.
    EXPECT_EQ(Ids(IdMot(u"DFR", 103)), (V{"b", "z"}));
    EXPECT_EQ(Ids(IdMot(u"DFR", 101)), V{"x"});
    EXPECT_EQ(Ids(IdMot(u"DEN", 103)), V{}) << "same number, other dictionary";
    EXPECT_EQ(Ids(IdMot(u"DFR", 999)), V{});
    EXPECT_TRUE(alertes.DonneAlertesPourTexte(u"pallier chat", eLangue::Francais, kTypeAlertePersoNonChoisi).empty())
        << "word rules are not textual triggers";
}

TEST_F(AlertesPersoCorrespondance, CorrigeChaineMot)
{
    struct Cas {
        char16_t const *entree;
        char16_t const *attendu;
    } const cas[] = {
        {u"  mot  ", u"mot"}, {u"\tmot", u"mot"}, {u"   ", u""}, {u"", u""}, {u" deux mots ", u"deux mots"},
    };
    for (Cas const &c : cas) {
        // The method changes its argument in place, so each row works on its own copy. Blanks and
        // tabs go from both ends, the space inside "deux mots" stays, and a text of blanks alone
        // becomes empty.
        nbk::ChaineN mot(c.entree);
        alertes.CorrigeChaineMot(mot);
        EXPECT_EQ(mot, nbk::ChaineN(c.attendu)) << nbk::to_string(nbk::ChaineN(c.entree));
    }
}

// A word whose variants and written inflections are known, recording the
// variants it is asked for.
class MotAVariantes : public MotAlerte {
public:
    // Takes the sixth entry of the default lexicon, so this class depends on the order and length
    // of that table.
    MotAVariantes() : MotAlerte(LexiqueParDefaut()[5]) {}
    std::vector<nbk::ChaineN> DonneListeVariantes(ContextePerso const &) const override
    {
        return {u"colour", u"color"};
    }
    std::map<uint16_t, std::vector<nbk::ChaineN>>
    DonneListeGraphiesParFlexion(ContextePerso const &, std::optional<std::set<nbk::ChaineN>> const &v) const override
    {
        // Stores the restriction and otherwise ignores it: the same two inflections come back
        // whatever is asked. The test therefore looks at what the collection passes on, not at any
        // filtering.
        demande = v;
        return {{1, {u"colour"}}, {2, {u"colours"}}};
    }
    // Mutable because the method that fills it is const. An empty optional means that no
    // restriction was passed, which is not the same as an empty set.
    mutable std::optional<std::set<nbk::ChaineN>> demande;
};

class RovavoFlexions : public RovavoAlertes {
public:
    // Writes each argument as one digit, so a swapped or lost argument shows in the text. This
    // works for values from 0 to 9 only, since each is added to the character 0.
    UniChaine DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue, eTypForme type) override
    {
        return UniChaine(u"flexion " + std::u16string(1, char16_t(u'0' + flexion)) + u"/" +
                         std::u16string(1, char16_t(u'0' + categ)) + u"/" +
                         std::u16string(1, char16_t(u'0' + static_cast<int>(langue))) + u"/" +
                         std::u16string(1, char16_t(u'0' + static_cast<int>(type))));
    }
};

TEST_F(AlertesPersoCorrespondance, ServicesDeMots)
{
    MotAVariantes mot;
    EXPECT_EQ(alertes.DonneVariantesPossibles(&mot), (std::vector<nbk::ChaineN>{u"colour", u"color"}));
    EXPECT_TRUE(alertes.DonneVariantesPossibles(nullptr).empty());

    // A new choice has tout set, and this must reach the word as no restriction at all, not as a
    // list of every form.
    AlertePerso::Variantes tout;
    EXPECT_EQ(alertes.DonneFlexionsPossibles(&mot, tout).size(), 2u);
    EXPECT_FALSE(mot.demande.has_value()) << "every variant: no restriction";
    AlertePerso::Variantes choix;
    // With tout cleared, the listed forms are what counts, and the word must receive exactly this
    // set.
    choix.tout = false;
    choix.formes = {u"colour"};
    alertes.DonneFlexionsPossibles(&mot, choix);
    // A fatal check, because reading an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(mot.demande.has_value());
    EXPECT_EQ(*mot.demande, (std::set<nbk::ChaineN>{u"colour"}));
    EXPECT_TRUE(alertes.DonneFlexionsPossibles(nullptr, choix).empty());

    EXPECT_EQ(alertes.DonneChaineFlexion(3, 4, eLangue::Anglais, static_cast<eTypForme>(2)), UniChaine())
        << "the mini lexicon names no inflection";
    alertes.MetsRovavo(std::make_unique<RovavoFlexions>());
    // The third digit is eLangue::Anglais as an integer, which is 2. It is not the number 4 that
    // the rules in these tests use for English, so the two must not be mixed.
    EXPECT_EQ(alertes.DonneChaineFlexion(3, 4, eLangue::Anglais, static_cast<eTypForme>(2)),
              UniChaine(u"flexion 3/4/2/2"));
    // A null lexicon is allowed: the inflection name is then empty, as it is with a lexicon that
    // knows none.
    alertes.MetsRovavo(nullptr);
    EXPECT_EQ(alertes.DonneChaineFlexion(3, 4, eLangue::Anglais, static_cast<eTypForme>(2)), UniChaine());
}

} // namespace
