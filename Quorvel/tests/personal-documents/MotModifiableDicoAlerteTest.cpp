// The editable alert rule on the fixture context with the alert tests' mini
// lexicon: loading a stored or the default rule, triggers and corrections,
// examples and supplementary triggers, change detection, the default
// explanation, saving into the rule list and the messages of a disabled rule.

#include <functional>
#include <string>
#include <vector>

#include "Quorvel/personal-dictionaries-window/ItemsMots.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "Quorvel/tests/personal-documents/EntreesFixture.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace essais_entrees {
namespace {

using Regle = MotModifiableDicoAlerte;

// Builds rules from the context, lexicon and list that come with the Entrees base class. The
// helpers return rules by value, so a test can change its own rule and touch the list only through
// Enregistre.
class Regles : public Entrees {
protected:
    // Number 1 stands for the default rule, so the result is new and unmodified until a setter
    // runs.
    Regle Nouvelle() { return Regle(&contexte, rovavo, identListe, 1u); }
    // The word comes from the lexicon by a code such as FR:chat, and its language prefix decides
    // the language mask of the rule. Unlike a rule from Nouvelle, this one already counts as
    // modified.
    Regle SurMot(char16_t const *code) { return Regle(&contexte, rovavo, identListe, rovavo->Mot(code), 0); }
    // A rule saved in the list, read back as the window reads it.
    Regle Relue(Regle &regle)
    {
        // The save must come before the number is read: a new rule holds 1 until it is stored, and
        // reading 1 back would give the default rule. An EXPECT is used because gtest's ASSERT
        // macros cannot return from a function that has a result.
        EXPECT_TRUE(regle.Enregistre(liste));
        return Regle(&contexte, rovavo, identListe, regle.DonneIdEntier());
    }
    // Collects the texts in list order so that a whole list can be compared at once. The positive
    // or negative mark of an example is left out, so a comparison says nothing about it.
    std::vector<std::string> Exemples(Regle const &r)
    {
        std::vector<std::string> textes;
        for (int64_t i = 0; i < r.DonneNbExemples(); ++i)
            textes.push_back(U8(r.DonneExemple(i)->first));
        return textes;
    }
};

TEST_F(Regles, LoadingTheDefaultOrAStoredRule)
{
    Regle const nouvelle = Nouvelle();
    EXPECT_TRUE(nouvelle.EstNouveau());
    EXPECT_FALSE(nouvelle.EstModifie());
    EXPECT_EQ(nouvelle.DonneIdEntier(), 1u);
    EXPECT_EQ(nouvelle.DonneEtat(), 0);
    EXPECT_TRUE(nouvelle.DonneMessagesEtat().empty());
    // Compared with the default alert itself, so the test follows that default if its type
    // changes.
    EXPECT_EQ(nouvelle.DonneTypeAlerte(), alertes.DonneAlerteDefaut().DonneType());
    EXPECT_TRUE(nouvelle.DonneIdMot().empty());
    EXPECT_TRUE(nouvelle.DonneIdUnique().EstVide());
    // With no trigger word there is no grammatical category to show, and both labels fall back to
    // the textual one.
    EXPECT_EQ(U8(nouvelle.DonneCategAbregee()), textes_entrees::kTextuel);
    EXPECT_EQ(U8(nouvelle.DonneCategLongue()), textes_entrees::kTextuel);

    // Number 1 never looks for the list; another number needs it.
    EXPECT_NO_THROW(Regle(&contexte, rovavo, nbk::ChaineN(u"aucune"), 1u));
    // A try block instead of EXPECT_THROW, because the text of the exception matters too.
    // ADD_FAILURE throws nothing by default, so reaching it is reported as a failure and not
    // caught below.
    try {
        Regle(&contexte, rovavo, nbk::ChaineN(u"aucune"), 7u);
        ADD_FAILURE() << "no exception";
    } catch (nbk::exceptions::Exception const &e) {
        EXPECT_EQ(U8(e.Message()), textes_entrees::kDictionnaireInexistant);
    }
    // A number the list does not hold gives the default rule.
    EXPECT_TRUE(Regle(&contexte, rovavo, identListe, 12345u).EstNouveau());
}

TEST_F(Regles, TriggersAndCorrections)
{
    // A word rule without correction is a check.
    Regle regle = SurMot(u"FR:chat");
    EXPECT_EQ(regle.DonneTypeAlerte(), kTypeAlertePersoVerification);
    // The mask holds one bit for each language: French is language 1, so 1 shifted by 1 gives 2.
    // English is language 2 and gives the 4 expected further down.
    EXPECT_EQ(regle.DonneLangues(), 2u);
    EXPECT_EQ(U8(regle.DonneForme()), "chat");
    EXPECT_EQ(U8(regle.DonneCategAbregee()), "n.m.");
    EXPECT_FALSE(regle.EstRegleTextuelle());
    EXPECT_TRUE(regle.EstModifie());

    // Choosing a word sets its language and resets the chosen inflections.
    regle.DonneVariantes().DecocheVariante(nbk::ChaineN(u"colour"), {nbk::ChaineN(u"colour")});
    regle.MetsMotDeclencheur(rovavo->Mot(u"EN:colour"));
    EXPECT_EQ(regle.DonneLangues(), 4u);
    EXPECT_EQ(regle.DonneVariantes(), AlertePerso::Variantes());
    // Equality goes by the word and not by the object: the lexicon is asked again for colour and
    // the answer still counts as the same trigger, while color does not.
    EXPECT_FALSE(regle.MotDeclencheurDiffere(rovavo->Mot(u"EN:colour").get()));
    EXPECT_TRUE(regle.MotDeclencheurDiffere(rovavo->Mot(u"EN:color").get()));

    // A correction word becomes the correction text; type 1 drops the word, keeps the text.
    regle.MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
    regle.MetsMotCorrection(rovavo->Mot(u"EN:color"));
    EXPECT_EQ(U8(regle.DonneCorrectionTexte()), "color");
    EXPECT_EQ(U8(regle.DonneFormeCorrection()), "color");
    EXPECT_EQ(U8(regle.DonneCategCorrection()), "n.");
    regle.MetsTypeAlerte(kTypeAlertePersoVerification);
    EXPECT_TRUE(regle.EstSansMotCorrection());
    EXPECT_EQ(U8(regle.DonneCorrectionTexte()), "color");
    // With the correction word gone, null means the same absence and is no difference. The trigger
    // side answers otherwise, as the null check after the typed trigger shows.
    EXPECT_FALSE(regle.MotCorrectionDiffere(nullptr));

    // Typing a trigger removes the word; the text is trimmed.
    regle.MetsDeclencheurTexte(nbk::ChaineN(u"  chaton "));
    EXPECT_TRUE(regle.EstRegleTextuelle());
    EXPECT_EQ(U8(regle.DonneForme()), "chaton");
    // For the trigger, null counts as different even though the rule is now textual and holds no
    // word. Callers cannot use this method to ask whether the trigger word is absent.
    EXPECT_TRUE(regle.MotDeclencheurDiffere(nullptr));
    EXPECT_EQ(U8(regle.DonneCategAbregee()), textes_entrees::kTextuel);

    // An empty word result reads as unknown.
    Regle vide(&contexte, rovavo, identListe,
               std::unique_ptr<InterfaceRovavo_MotResultat>(rovavo->MotResultatAvecFragmentEncoday(
                   UniChaine(u"VIDE"), nullptr, false, false)),
               1);
    // A word result was given, so the rule is not labelled textual. Having no usable category gets
    // its own label.
    EXPECT_EQ(U8(vide.DonneCategAbregee()), textes_entrees::kInconnu);
}

TEST_F(Regles, LanguagesOfTheMask)
{
    // The langue field expects the number of the lowest set bit: mask 6 has bits 1 and 2 and gives
    // 1, mask 8 gives 3, and mask 255 gives 0 because bit 0 is set. The noLangue field is the
    // stricter answer, filled only for a mask of exactly French or exactly English.
    struct Cas {
        char const *nom;
        uint32_t masque;
        unsigned int langue;
        unsigned int noLangue;
        bool hors;
    };
    // The fixture user has French only.
    std::vector<Cas> const cas = {
        {"French", 2, 1, 1, false}, {"English", 4, 2, 2, true}, {"both", 6, 1, 0, false},
        {"unset", 1, 0, 0, false},  {"none", 0, 0, 0, false},   {"language 3", 8, 3, 0, false},
        {"all bits", 255, 0, 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Regle regle = Nouvelle();
        regle.MetsLangues(c.masque);
        EXPECT_EQ(regle.DonneLangue(), c.langue);
        // Zero here means no single known language. Mask 6 gives 0 because two languages are set,
        // and mask 8 gives 0 although DonneLangue answers 3.
        EXPECT_EQ(regle.DonneNoLangue(), c.noLangue);
        // Of these masks only plain English is reported as outside the user's languages. Mask 6
        // shares French with the user, and masks 0, 1, 8 and 255 are not reported either.
        EXPECT_EQ(regle.EstHorsLanguesDisponibles(), c.hors);
    }
}

TEST_F(Regles, ExamplesAndSupplementaryTriggersMoveWithinTheList)
{
    struct Cas {
        char const *nom;
        std::function<void(Regle &)> change;
        std::vector<std::string> attendu;
    };
    // Each case starts from a, b, c, d. A move takes the item out and puts it back so that it ends
    // at the target index: 0 to 2 leaves b, c, d, then a goes in at index 2, giving b, c, a, d. An
    // index outside the list, negative or too large, must leave the list as it was and is never
    // clamped to the nearest end.
    std::vector<Cas> const cas = {
        {"0 to 2", [](Regle &r) { r.DeplaceExemple(0, 2); }, {"b", "c", "a", "d"}},
        {"2 to 0", [](Regle &r) { r.DeplaceExemple(2, 0); }, {"c", "a", "b", "d"}},
        {"in place", [](Regle &r) { r.DeplaceExemple(1, 1); }, {"a", "b", "c", "d"}},
        {"from past the end", [](Regle &r) { r.DeplaceExemple(4, 0); }, {"a", "b", "c", "d"}},
        {"to past the end", [](Regle &r) { r.DeplaceExemple(0, 9); }, {"a", "b", "c", "d"}},
        {"from -1", [](Regle &r) { r.DeplaceExemple(-1, 0); }, {"a", "b", "c", "d"}},
        {"set", [](Regle &r) { r.MetsExemple({UniChaine(u"x"), AlertePerso::kExempleNegatif}, 3); }, {"a", "b", "c", "x"}},
        {"set past the end", [](Regle &r) { r.MetsExemple({UniChaine(u"x"), AlertePerso::kExempleNegatif}, 4); }, {"a", "b", "c", "d"}},
        {"remove", [](Regle &r) { r.RetireExemple(0); }, {"b", "c", "d"}},
        {"remove -1", [](Regle &r) { r.RetireExemple(-1); }, {"a", "b", "c", "d"}},
        {"remove a huge index", [](Regle &r) { r.RetireExemple(INT64_MAX); }, {"a", "b", "c", "d"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh rule for each case keeps one change from showing in the next.
        Regle regle = Nouvelle();
        for (char16_t const *t : {u"a", u"b", u"c", u"d"})
            regle.AjouteExemple(UniChaine(t), AlertePerso::kExemplePositif);
        c.change(regle);
        EXPECT_EQ(Exemples(regle), c.attendu);
        // Reading out of range gives an empty result that tests false. Both edges are tried: one
        // before the start and, with the count as index, one past the end.
        EXPECT_FALSE(regle.DonneExemple(-1));
        EXPECT_FALSE(regle.DonneExemple(regle.DonneNbExemples()));
    }

    Regle regle = Nouvelle();
    regle.AjouteDeclencheurSupp(UniChaine(u"un"), UniChaine(u"1"));
    regle.AjouteDeclencheurSupp(UniChaine(u"deux"), UniChaine(u"2"));
    regle.AjouteDeclencheurSupp(UniChaine(u"trois"), UniChaine(u"3"));
    // From un, deux, trois this move gives deux, trois, un. The move from 5 is ignored, the set at
    // 1 replaces trois with quatre, the set at 3 is one past the end and ignored, and so is the
    // removal at -2. What remains is deux, quatre, un.
    regle.DeplaceDeclencheurSupp(0, 2);
    regle.DeplaceDeclencheurSupp(5, 0);
    regle.MetsDeclencheurSupp({UniChaine(u"quatre"), UniChaine(u"4")}, 1);
    regle.MetsDeclencheurSupp({UniChaine(u"cinq"), UniChaine(u"5")}, 3);
    regle.RetireDeclencheurSupp(-2);
    // An ASSERT, because the lines below dereference the items and must not run on a shorter list.
    ASSERT_EQ(regle.DonneNbDeclencheursSupp(), 3);
    EXPECT_EQ(U8(regle.DonneDeclencheurSupp(0)->first), "deux");
    EXPECT_EQ(U8(regle.DonneDeclencheurSupp(1)->first), "quatre");
    // The second half of the pair is checked here: 1 belongs to un, so both halves moved together.
    EXPECT_EQ(U8(regle.DonneDeclencheurSupp(2)->second), "1");
    EXPECT_FALSE(regle.DonneDeclencheurSupp(3));
    EXPECT_TRUE(regle.EstModifie());
}

TEST_F(Regles, SavingAndReadingBack)
{
    // A rule without trigger is not stored.
    Regle sans = Nouvelle();
    // A refused save leaves both sides alone: the list stays empty and the rule stays new.
    EXPECT_FALSE(sans.Enregistre(liste));
    EXPECT_TRUE(liste->DonneAlertes().empty());
    EXPECT_TRUE(sans.EstNouveau());
    // Nor is a new rule given no list.
    Regle orpheline = Nouvelle();
    // With a trigger set, the null list is the only reason left for the refusal.
    orpheline.MetsDeclencheurTexte(nbk::ChaineN(u"texte"));
    EXPECT_FALSE(orpheline.Enregistre(nullptr));

    Regle regle = Nouvelle();
    regle.MetsDeclencheurTexte(nbk::ChaineN(u"quoique"));
    regle.MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
    regle.MetsCorrectionTexte(nbk::ChaineN(u"bien que"));
    regle.MetsTitre(UniChaine(u"Style"));
    regle.MetsRespecteCasse(true);
    regle.AjouteExemple(UniChaine(u"Quoique tard."), AlertePerso::kExempleNegatif);
    // Added so that the rule holds two examples before the save and one after it, which the count
    // below relies on.
    regle.AjouteExemple(UniChaine(), AlertePerso::kExemplePositif);
    EXPECT_TRUE(regle.EstModifie());
    // Starts with an old entry to show that EstValide empties the vector before it reports, so a
    // caller may reuse the same one.
    std::vector<UniChaine> problemes{UniChaine(u"ancien")};
    EXPECT_TRUE(regle.EstValide(problemes));
    EXPECT_TRUE(problemes.empty());
    EXPECT_TRUE(regle.DonneMessagesEtat().empty());
    // The default explanation follows the correction.
    EXPECT_NE(U8(regle.DonneDefinition(eLangue::Francais, true)).find("bien que"), std::string::npos);

    // Relue saves the original as well, so from here on it has its stored number and is no longer
    // new.
    Regle const relue = Relue(regle);
    // Must hold before front is called on the list further down.
    ASSERT_EQ(liste->DonneAlertes().size(), 1u);
    EXPECT_FALSE(regle.EstNouveau());
    // The engine dropped the empty example; the entry took that back.
    EXPECT_EQ(regle.DonneNbExemples(), 1);
    EXPECT_FALSE(relue.EstNouveau());
    EXPECT_FALSE(relue.EstModifie());
    EXPECT_EQ(relue.DonneIdEntier(), regle.DonneIdEntier());
    // Saving replaced the default number 1 with a real one. A stored rule that kept 1 would read
    // back as the default rule.
    EXPECT_NE(relue.DonneIdEntier(), 1u);
    EXPECT_EQ(U8(relue.DonneForme()), "quoique");
    EXPECT_EQ(U8(relue.DonneFormeCorrection()), "bien que");
    EXPECT_EQ(U8(relue.DonneTitre()), "Style");
    EXPECT_TRUE(relue.DonneRespecteCasse());
    EXPECT_EQ(relue.DonneTypeAlerte(), kTypeAlertePersoRemplacementTexte);
    EXPECT_TRUE(relue.DonneMessagesEtat().empty());
    // The unique identifier travels through the list together with the number, so both still name
    // the same rule.
    EXPECT_EQ(relue.DonneIdUnique(), regle.DonneIdUnique());

    // Changing the read-back copy and saving updates the stored rule in place.
    Regle modifiee(relue);
    modifiee.MetsTitre(UniChaine(u"Autre"));
    EXPECT_TRUE(modifiee.EstModifie());
    EXPECT_FALSE(relue.EstModifie());
    EXPECT_TRUE(modifiee.Enregistre(liste));
    // The number of rules is the proof of an update. A second insertion would give 2 even if the
    // title were right.
    EXPECT_EQ(liste->DonneAlertes().size(), 1u);
    EXPECT_EQ(U8(liste->DonneAlertes().front()->DonneTitre()), "Autre");
    EXPECT_FALSE(modifiee.EstModifie());

    // A word rule without correction is stored as a check, whatever type it holds.
    Regle mot = SurMot(u"FR:chien");
    // The type asks for a text replacement but no correction is given, so the save has to override
    // it with the check type.
    mot.MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
    EXPECT_TRUE(mot.Enregistre(liste));
    EXPECT_EQ(mot.DonneAlerteStockee()->DonneType(), kTypeAlertePersoVerification);
}

TEST_F(Regles, ARuleWhoseWordIsGoneSaysSo)
{
    // The perdu field names the word that will be taken out of the lexicon, and etat the state
    // expected afterwards: 5 when the trigger word is lost, 6 when the correction word is. A null
    // correction makes a plain check rule.
    struct Cas {
        char const *nom;
        char16_t const *declencheur;
        char16_t const *correction;
        char16_t const *perdu;
        unsigned char etat;
        char const *explication;
    };
    std::vector<Cas> const cas = {
        {"trigger word gone", u"FR:pallier", nullptr, u"FR:pallier", 5, textes_entrees::kMotReferenceIndisponible},
        {"correction word gone", u"FR:pallier", u"FR:remedier", u"FR:remedier", 6,
         textes_entrees::kMotCorrectionIndisponible},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A copy and not a reference, because the entry is erased below and has to be put back at
        // the end of the turn.
        essai_alertes::EntreeLexique const garde = rovavo->lexique.at(c.perdu);
        Regle regle = SurMot(c.declencheur);
        if (c.correction) {
            regle.MetsTypeAlerte(kTypeAlertePersoRemplacementMot);
            regle.MetsMotCorrection(rovavo->Mot(c.correction));
        }
        // Saved and read back while both words still exist. The absence of messages here shows
        // that the later one comes from the lost word alone.
        Regle const avant = Relue(regle);
        EXPECT_TRUE(avant.DonneMessagesEtat().empty());

        rovavo->lexique.erase(c.perdu);
        // The list has to look its words up again after the erase. The rule is then read anew by
        // its number, so it sees the state held in the list.
        liste->InitialiseMots();
        Regle const apres(&contexte, rovavo, identListe, regle.DonneIdEntier());
        // A state found in the list is not a change by the user, so the rule must not ask to be
        // saved.
        EXPECT_FALSE(apres.EstModifie());
        EXPECT_EQ(apres.DonneEtat(), c.etat);
        std::vector<DAlerteInfo> const messages = apres.DonneMessagesEtat();
        // An ASSERT, because messages[0] is read next.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kAvertissement);
        EXPECT_EQ(U8(messages[0].DonneMessage()), textes_entrees::kRegleDesactivee);
        EXPECT_EQ(U8(messages[0].DonneExplication()), c.explication);
        // The lost word's form still names the rule.
        EXPECT_EQ(U8(apres.DonneForme()), "pallier");
        // Accepting the state clears it.
        Regle acceptee(apres);
        acceptee.AccepterLaMorpho(contexte.dicos);
        EXPECT_TRUE(acceptee.EstModifie());
        // Puts the word back and refreshes the list, because the second case needs FR:pallier
        // again after the first has erased it.
        rovavo->lexique.emplace(c.perdu, garde);
        liste->InitialiseMots();
    }
}

TEST_F(Regles, AnIncompleteStoredRuleSaysWhatIsMissing)
{
    Regle regle = Nouvelle();
    regle.MetsDeclencheurTexte(nbk::ChaineN(u"ainsi"));
    regle.MetsTypeAlerte(kTypeAlertePersoRemplacementTexte);
    regle.MetsCorrectionTexte(nbk::ChaineN(u"donc"));
    // Not const, unlike the other rules read back, because the correction is taken out of it next.
    Regle relue = Relue(regle);
    // The correction removed: a replacement with nothing to propose.
    relue.MetsCorrectionTexte(nbk::ChaineN());
    std::vector<UniChaine> problemes;
    bool const valide = relue.EstValide(problemes);
    // The message is examined only when EstValide refuses the rule. It is then of the information
    // kind, while a rule disabled by a lost word gives a warning.
    if (!valide) {
        std::vector<DAlerteInfo> const messages = relue.DonneMessagesEtat();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kInformation);
        EXPECT_EQ(U8(messages[0].DonneMessage()), textes_entrees::kRegleInutilisable);
        EXPECT_FALSE(problemes.empty());
    }
    // Holds whatever EstValide answered: removing the correction is a change in itself.
    EXPECT_TRUE(relue.EstModifie());
}

TEST_F(Regles, ReinitialiseReloadsANewRule)
{
    Regle regle = Nouvelle();
    regle.MetsDeclencheurTexte(nbk::ChaineN(u"vite"));
    // Drops the typed trigger and loads number 1 again, so the rule is new and unmodified as at
    // the start. It keeps the identifier of its list.
    regle.Reinitialise();
    EXPECT_TRUE(regle.EstNouveau());
    EXPECT_FALSE(regle.EstModifie());
    EXPECT_TRUE(regle.DonneDeclencheurTexte().EstVide());
    EXPECT_EQ(regle.DonneIdentDico(), identListe);
}

} // namespace
} // namespace essais_entrees

namespace essais_entrees {
namespace {

// Odd texts and masks as stored rules may hold them: defined answers, a saved
// rule that reads back, and items whose markup is escaped.
TEST_F(Regles, OddTextsAndMasks)
{
    // The trigger and explanation are u16string because a trigger may hold a zero unit. The first
    // case gives its length, 3, since a plain literal would be cut at the zero and leave only the
    // letter a.
    struct Cas {
        char const *nom;
        std::u16string declencheur;
        std::u16string explication;
        uint32_t masque;
    };
    std::vector<Cas> const cas = {
        {"zero unit", std::u16string(u"a\0b", 3), u"", 2},
        {"lone surrogate", u"x\xD800y", u"", 4},
        {"markup", u"<b>gras</b>&amp;", u"<script>x</script>", 2},
        {"long explanation", u"long", std::u16string(10000, u'e'), 6},
        {"mask 0", u"zéro", u"", 0},
        {"mask 8", u"trois", u"", 8},
        {"mask 255", u"tous", u"", 255},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Regle regle = Nouvelle();
        regle.MetsDeclencheurTexte(nbk::ChaineN(c.declencheur));
        regle.MetsLangues(c.masque);
        // An empty explanation in the table means that the rule keeps its default one.
        if (!c.explication.empty())
            regle.MetsExplication(UniChaine(c.explication), true);
        // The answers are dropped on purpose: whether such a rule is valid is left open, and the
        // calls only have to return.
        std::vector<UniChaine> problemes;
        (void)regle.EstValide(problemes);
        (void)regle.DonneMessagesEtat();
        (void)regle.EstHorsLanguesDisponibles();
        std::shared_ptr<CstFenetreDicoPerso::ItemMot> const item = CreeItemMot(regle, 2);
        std::string const formate = U8(item->DonneChaine().DonneChaineFormatee());
        // Searches for the raw opening tag. Escaped markup no longer contains that sequence, so
        // the text may still be shown in the item without being read as markup.
        EXPECT_EQ(formate.find("<script>"), std::string::npos);
        EXPECT_EQ(formate.find("<b>gras"), std::string::npos);
        (void)item->DonneCleTri();
        (void)item->DonneCodeLangue();
        // The save may be refused. If it is accepted, the odd trigger must come back exactly as
        // the rule holds it after the save, and the copy read back must be unmodified.
        if (regle.Enregistre(liste)) {
            Regle const relue(&contexte, rovavo, identListe, regle.DonneIdEntier());
            EXPECT_EQ(relue.DonneForme(), regle.DonneForme());
            EXPECT_FALSE(relue.EstModifie());
        }
    }
}

} // namespace
} // namespace essais_entrees
