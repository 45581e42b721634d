// The collection of alert rules: its trigger tables, the words of its rules found
// again through its lexical interface, what it records of changes and answers
// for each sentence, the notifications its delegate receives, and the bulk
// operation that holds back a list's writes and notifications.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/markup/DocumentJSON.h"
#include "libparlance/tests/personal/CollectionAlertesFixture.h"

namespace {

using namespace essai_alertes;

// ---- Construction ---------------------------------------------------------------------------

TEST(AlertesPersoConstruction, VideAvecUneInterfaceLexicale)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // The second argument asks for the lexical interface, which is why PreteRovavo is not null
    // below until it is set to null by hand.
    AlertesPerso alertes(contexte, true);
    EXPECT_TRUE(alertes.EstVide());
    EXPECT_FALSE(alertes.EstModifie());
    EXPECT_FALSE(alertes.ModificationParApplicationExterne());
    EXPECT_NE(alertes.PreteRovavo(), nullptr);
    EXPECT_EQ(alertes.Delegue(), nullptr);
    EXPECT_FALSE(alertes.DonneOuvertureEnLectureSeule());
    // The addresses are compared: the collection refers to the caller's context and holds no copy,
    // so the context must outlive it.
    EXPECT_EQ(&alertes.DonneContextePerso(), &contexte);
    alertes.MetsRovavo(nullptr);
    EXPECT_EQ(alertes.PreteRovavo(), nullptr);
    EXPECT_EQ(alertes.DonneDico(u"absent"), nullptr);
}

// ---- Trigger tables ---------------------------------------------------------------------------

TEST_F(AlertesPersoTest, DeuxReglesPartagentUnDeclencheur)
{
    auto const dico = Liste(kL1);
    auto const a = Textuelle(u"a", u"pallier à", u"remédier à");
    auto const b = Textuelle(u"b", u"pallier à");
    alertes.AjouteAlerteDansDico(a, dico);
    alertes.AjouteAlerteDansDico(b, dico);
    // Each entry reads as identifier, equals sign, correction. Rule b was made without a
    // correction, so nothing follows its equals sign. Entries under one trigger keep the order in
    // which the rules were added.
    EXPECT_EQ(Entrees(u"pallier à"), (std::vector<std::string>{"a=remédier à", "b="}));
    EXPECT_EQ(a->DonneDicoParent(), dico.get());
    EXPECT_EQ(a->DonneIdentDico(), nbk::ChaineN(kL1));
    EXPECT_FALSE(alertes.EstVide());

    // Takes the rule out of the tables without removing it from its list, which is the first step
    // of an edit. SupprimeAlerteDansDico further down removes the rule from the list as well.
    alertes.SupprimeAlerteDansTables(a);
    EXPECT_EQ(Entrees(u"pallier à"), (std::vector<std::string>{"b="}));
    EXPECT_TRUE(alertes.SupprimeAlerteDansDico(u"b", kL1));
    EXPECT_TRUE(alertes.DonneTableDeclencheurs().Taille() == 0) << "a key without entries is removed";
    // Removing the same rule twice, or naming a list that is not loaded, is answered with false
    // and nothing else.
    EXPECT_FALSE(alertes.SupprimeAlerteDansDico(u"b", kL1));
    EXPECT_FALSE(alertes.SupprimeAlerteDansDico(u"a", u"absente"));
}

TEST_F(AlertesPersoTest, LesDeclencheursSupplementaires)
{
    auto const dico = Liste(kL1);
    auto const texte = Textuelle(u"t", u"principal", u"remplacement");
    // Pairs of a further trigger and its correction. They cover an empty correction, a correction
    // of its own, and a repeat of the main trigger.
    texte->MetsDeclencheursSupp({{u"sans", u""}, {u"avec", u"propre"}, {u"principal", u""}});
    auto const verif = Textuelle(u"v", u"autre");
    verif->MetsDeclencheursSupp({{u"sans", u""}});
    alertes.AjouteAlerteDansDico(texte, dico);
    alertes.AjouteAlerteDansDico(verif, dico);
    EXPECT_EQ(Entrees(u"sans"), (std::vector<std::string>{"t=remplacement", "v="}))
        << "a replacement by a text lends its suggestion to an empty further correction";
    // A further trigger that has its own correction keeps it; the rule's suggestion fills in just
    // for empty ones.
    EXPECT_EQ(Entrees(u"avec"), (std::vector<std::string>{"t=propre"}));
    // The main trigger was repeated as a further one, so the rule is entered twice under the same
    // key. Removal must therefore take out both entries, not stop at the first, as checked below.
    EXPECT_EQ(Entrees(u"principal"), (std::vector<std::string>{"t=remplacement", "t=remplacement"}));
    alertes.SupprimeAlerteDansTables(texte);
    EXPECT_TRUE(Entrees(u"principal").empty());
    // Taking t out must leave the entry of v under the shared trigger.
    EXPECT_EQ(Entrees(u"sans"), (std::vector<std::string>{"v="}));
}

TEST_F(AlertesPersoTest, CeQuiResteHorsDesTables)
{
    auto const dico = Liste(kL1);
    auto const incomplete = Textuelle(u"i", u"incomplet");
    // Without an explanation the rule is incomplete; without a language, as in the next one, it is
    // not usable either. Both are accepted by the list but stay out of the tables.
    incomplete->MetsExplication(u"");
    auto const sansLangue = Textuelle(u"s", u"sans langue", nullptr, 0);
    auto const mot = ParMot(u"m", u"FR:pallier");
    alertes.AjouteAlerteDansDico(incomplete, dico);
    alertes.AjouteAlerteDansDico(sansLangue, dico);
    alertes.AjouteAlerteDansDico(mot, dico);
    EXPECT_TRUE(alertes.DonneTableDeclencheurs().Taille() == 0);
    // Rules triggered by a word have no text to look up, so they are kept in a set of their own
    // beside the trigger table.
    ASSERT_EQ(alertes.DonneAlertesParMot().size(), 1u);
    EXPECT_EQ(alertes.DonneAlertesParMot().begin()->get(), mot.get());
    alertes.OublieModifications();
    EXPECT_FALSE(alertes.EstModifie());

    // An invalid rule set aside makes the collection modified.
    alertes.FinModifs();
    EXPECT_TRUE(alertes.EstModifie());

    // A rule of an inactive list enters neither table.
    dico->MetsEstActif(alertes, false);
    EXPECT_TRUE(alertes.EstVide());
    auto const autre = Textuelle(u"o", u"autre");
    // The rule is not added to the list, just linked to it. That link is what lets
    // TermineModifications see that the list is inactive and leave the rule out.
    autre->MetsDicoParent(dico.get());
    alertes.TermineModifications(autre);
    EXPECT_TRUE(alertes.EstVide());
}

TEST_F(AlertesPersoTest, DonneDicoRendLePremierCharge)
{
    auto const premier = Liste(kL1);
    // Same identifier as the first list but another name, so the message can show which of the two
    // was refused.
    auto second = std::make_shared<DicoAlertesPerso>(
        contexte, Flux(std::string(R"({"Version":100,"Nom":"Autre","GUID":")") + kL1Texte + R"("})"), nullptr,
        UniChaine(u"Autre"), true, false);
    UniChaine erreur;
    EXPECT_EQ(alertes.AjouteDico(second, erreur, true), nullptr);
    EXPECT_TRUE(UniChaine(erreur).Contient(UniChaine(u"Autre"))) << nbk::to_string(T(erreur));
    // The refusal leaves the first list in place: an identifier leads to one loaded list.
    EXPECT_EQ(alertes.DonneDico(kL1), premier);
}

// ---- Words found again ------------------------------------------------------------------------

TEST_F(AlertesPersoTest, LesMotsSontRetrouvesParLeurCode)
{
    // A document whose words were written by an older lexicon: one word lost,
    // one excluded, one found with a newer written form.
    std::string const texte =
        R"({"Version":100,"Nom":"N","GUID":"01234567-89ab-cdef-0123-456789abcdef","Alertes":[)"
        R"({"IdUnique":"perdu","DeclencheurMot":"vieux","DeclencheurCode":"FR:disparu","Message":"E","Type":1,"Titre":"T",)"
        R"("Casse":0,"Langue":2,"Variantes":{"Tout":true},"Flexions":{"Tout":true},"CorrectionTexte":""},)"
        R"({"IdUnique":"exclu","DeclencheurMot":"zut","DeclencheurCode":"FR:exclu","Message":"E","Type":1,"Titre":"T",)"
        R"("Casse":0,"Langue":2,"Variantes":{"Tout":true},"Flexions":{"Tout":true},"CorrectionTexte":""},)"
        R"({"IdUnique":"trouve","DeclencheurMot":"chats","DeclencheurCode":"FR:chat","Message":"E","Type":2,"Titre":"T",)"
        R"("Casse":0,"Langue":6,"Variantes":{"Tout":true},"Flexions":{"Tout":true},)"
        R"("CorrectionMot":"x","CorrectionCode":"FR:inconnu"}]})";
    // The words are not looked up while the document is read; the states checked below are read
    // after the list has joined a collection that has a lexical interface.
    auto dico = std::make_shared<DicoAlertesPerso>(contexte, Flux(texte), nullptr, UniChaine(u"N"), true, false);
    ASSERT_TRUE(dico->EstInitialisay()) << nbk::to_string(T(dico->DonneMessageErreurInitialisation()));
    UniChaine erreur;
    ASSERT_EQ(alertes.AjouteDico(dico, erreur, true), dico);
    ASSERT_EQ(dico->DonneAlertes().size(), 3u);

    auto const &perdu = *dico->DonneAlertes()[0];
    // The state bits tell the two losses apart: 0x10 when the trigger word is not found, 0x20 when
    // the correction word is not found, as for the third rule.
    EXPECT_EQ(perdu.DonneEtats(), 0x10u);
    EXPECT_EQ(perdu.DonneEtat(), 5);
    EXPECT_EQ(perdu.DonneCodeDeclencheur(), UniChaine(u"FR:disparu")) << "a lost word keeps its code";
    // The written form from the document is kept as well, so the rule can still be shown to the
    // user.
    EXPECT_EQ(perdu.DonneFormeDeclencheurMot(), nbk::ChaineN(u"vieux"));
    EXPECT_EQ(dico->DonneAlertes()[1]->DonneEtats(), 0x10u) << "an excluded word counts as lost";

    auto const &trouve = *dico->DonneAlertes()[2];
    EXPECT_EQ(trouve.DonneEtats(), 0x20u) << "its correction word is lost";
    // The document says chats, the lexicon gives chat for the same code. The code identifies the
    // word, and the stored form is replaced.
    EXPECT_EQ(trouve.DonneFormeDeclencheurMot(), nbk::ChaineN(u"chat")) << "refreshed from the lexicon";
    EXPECT_EQ(trouve.DonneIdMot(), IdMot(u"DFR", 101));
    // The document says 6; finding the word replaces it with the word's own language, 2.
    EXPECT_EQ(trouve.DonneLangue(), 2u);
    EXPECT_EQ(trouve.DonneCodeCorrection(), UniChaine(u"FR:inconnu"));
    EXPECT_EQ(trouve.DonneCategAbregee(), nbk::ChaineN(u"n.m."));
    EXPECT_EQ(trouve.DonneCategLongue(), nbk::ChaineN(u"nom masculin"));
    // The look-ups follow the order of the rules, trigger before correction: disparu gives
    // nothing, exclu gives zut, chat gives chat, inconnu gives nothing. The first two rules have a
    // text correction, so they need one look-up each.
    EXPECT_EQ(rovavo->preparations,
              (std::vector<UniChaine>{u"<nul>", u"zut", u"chat", u"<nul>"}))
        << "every look-up is prepared, a missing word included";
    // The third rule stays out too, although its trigger was found, because its correction word is
    // missing.
    EXPECT_TRUE(alertes.EstVide()) << "none of the three is in the normal state";
}

// ---- Change tracking and reanalysis --------------------------------------------------------------

TEST_F(AlertesPersoTest, ApresOubliRienNEstAReanalyser)
{
    auto const dico = Liste(kL1);
    alertes.AjouteAlerteDansDico(Textuelle(u"a", u"pallier à"), dico);
    EXPECT_TRUE(Reanalyse(u"Rien à voir.")) << "adding a list asks for everything";
    alertes.OublieModifications();
    EXPECT_FALSE(alertes.EstModifie());
    // The sentence contains the trigger of a rule still in force. The answer concerns changes
    // since the last call to OublieModifications, not whether a rule applies.
    EXPECT_FALSE(Reanalyse(u"Il faut pallier à cela."));
}

TEST_F(AlertesPersoTest, EtatsDesListes)
{
    auto const dico = Liste(kL1);
    alertes.AjouteAlerteDansDico(Textuelle(u"a", u"pallier à"), dico);
    alertes.AjouteAlerteDansDico(Textuelle(u"b", u"au jour d'aujourd'hui"), dico);
    alertes.OublieModifications();

    dico->MetsEstActif(alertes, false);
    EXPECT_TRUE(Reanalyse(u"Rien à voir.")) << "a list switched off concerns every sentence";
    EXPECT_TRUE(alertes.EstVide());
    // Without this, the switching off would still be pending and would hide what switching the
    // list on records.
    alertes.OublieModifications();

    // Switching on records the triggers of the rules, so a sentence is concerned when it contains
    // one of them. Switching off is broader, as shown above.
    dico->MetsEstActif(alertes, true);
    EXPECT_EQ(Entrees(u"pallier à").size(), 1u);
    // The search ignores case, here for the accented letter too.
    EXPECT_TRUE(Reanalyse(u"Il faut PALLIER À cela."));
    EXPECT_TRUE(Reanalyse(u"Au jour d\u2019aujourd\u2019hui, non.")) << "typographic apostrophes";
    EXPECT_FALSE(Reanalyse(u"Il faut pallier le manque."));
    EXPECT_FALSE(Reanalyse(u"Il faut pallier àcela.")) << "a whole word only";

    // No forgetting in between: the list was switched on and then off within one period of
    // changes. The broader demand of switching off replaces the record of triggers.
    dico->MetsEstActif(alertes, false);
    EXPECT_TRUE(Reanalyse(u"Rien à voir.")) << "the later state wins";
}

TEST_F(AlertesPersoTest, UneRegleChangeeConcerneAncienEtNouveauDeclencheur)
{
    auto const dico = Liste(kL1);
    auto const a = Textuelle(u"a", u"ancien");
    alertes.AjouteAlerteDansDico(a, dico);
    alertes.OublieModifications();
    // Adding the rule has already notified the delegate, so the earlier calls are cleared to leave
    // those of the edit.
    delegue.changements.clear();

    // The order matters. The rule leaves the tables while it still has its old trigger, which is
    // also noted for reanalysis; then the trigger changes, and TermineModifications enters the
    // rule under the new one. Changing the trigger first would lose track of the old text.
    alertes.SupprimeAlerteDansTables(a);
    a->MetsDeclencheur(nullptr, u"nouveau", 2);
    alertes.TermineModifications(a);
    // One call for the whole edit, although it concerns two triggers.
    EXPECT_EQ(delegue.changements, (std::vector<DelegueEnregistreur::Appel>{{kL1Texte, {"a"}}}));
    // The old trigger counts because the sentence may still show an alert that no longer applies;
    // the new one because an alert may now be missing.
    EXPECT_TRUE(Reanalyse(u"Un ancien texte."));
    EXPECT_TRUE(Reanalyse(u"Un nouveau texte."));
    EXPECT_FALSE(Reanalyse(u"Un autre texte."));
    EXPECT_EQ(Entrees(u"nouveau").size(), 1u);
    EXPECT_TRUE(Entrees(u"ancien").empty());

    alertes.OublieModifications();
    EXPECT_FALSE(Reanalyse(u"Un ancien texte."));
    EXPECT_TRUE(a->PreteDeclencheursAReanalyser().empty()) << "forgetting empties the rule's record";
}

TEST_F(AlertesPersoTest, UneRegleParMotConcerneToutePhrase)
{
    auto const dico = Liste(kL1);
    auto const m = ParMot(u"m", u"FR:pallier");
    alertes.AjouteAlerteDansDico(m, dico);
    alertes.OublieModifications();
    // An edit that changes nothing is enough: taking the rule out and putting it back records it
    // for reanalysis.
    alertes.SupprimeAlerteDansTables(m);
    alertes.TermineModifications(m);
    MotPhrase const mot(IdMot(u"DFR", 103));
    // The sentence has no text, just the word with its lexicon identity, as a rule by word would
    // find it.
    EXPECT_TRUE(Reanalyse(u"", {&mot}));
    EXPECT_TRUE(Reanalyse(u"Sans le mot.")) << "its empty trigger text counts as contained";
}

TEST_F(AlertesPersoTest, UneRegleSupprimeeEstAExaminer)
{
    auto const dico = Liste(kL1);
    alertes.AjouteAlerteDansDico(Textuelle(u"a", u"pallier à"), dico);
    alertes.OublieModifications();
    ASSERT_TRUE(alertes.SupprimeAlerteDansDico(u"a", kL1));
    // The rule is gone from the list, so its trigger must have been recorded at the removal for
    // this sentence to be found.
    EXPECT_TRUE(Reanalyse(u"Il faut pallier à cela."));
    EXPECT_FALSE(Reanalyse(u"Autre chose."));
}

TEST_F(AlertesPersoTest, UneNotificationVideNAppellePasLeDelegue)
{
    Liste(kL1);
    alertes.OublieModifications();
    delegue.changements.clear();
    // The first set holds changed rules and the second removed ones. With both empty there is
    // nothing to tell, and the host is spared a useless refresh.
    alertes.NotifierDeleguay(kL1, {}, {});
    EXPECT_TRUE(delegue.changements.empty());
    // A list that is not loaded: its removed rules are still recorded and told.
    alertes.NotifierDeleguay(u"absente", {}, {Textuelle(u"x", u"x")});
    // The identifiers passed to the delegate are those of changed rules, so a removal arrives as a
    // list identifier with no rule after it.
    EXPECT_EQ(delegue.changements, (std::vector<DelegueEnregistreur::Appel>{{"absente", {}}}));
    EXPECT_TRUE(Reanalyse(u"Un x ici."));
}

// ---- Bulk operation -------------------------------------------------------------------------------

TEST_F(AlertesPersoTest, UneOperationEnBlocEcritEtNotifieUneFois)
{
    auto const dico = Liste(kL1);
    alertes.OublieModifications();
    delegue.changements.clear();
    delegue.enregistrements.clear();
    {
        // The guard's lifetime is the bulk operation: creating it starts the holding back, and its
        // destruction writes the list and notifies. The checks inside the block must therefore
        // come before its closing brace.
        std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = alertes.DonneStOperationEnBlocSurMots(kL1);
        EXPECT_TRUE(dico->EstOperationEnBloc());
        alertes.AjouteAlerteDansDico(Textuelle(u"a", u"un"), dico);
        alertes.AjouteAlerteDansDico(Textuelle(u"b", u"deux"), dico);
        EXPECT_TRUE(delegue.enregistrements.empty()) << "no write during the bulk operation";
        EXPECT_TRUE(delegue.changements.empty()) << "no notification either";
        // Holding back concerns the writes and the delegate. The tables must follow at once, since
        // the engine would otherwise work with outdated rules.
        EXPECT_EQ(Entrees(u"deux").size(), 1u) << "the tables follow at once";
    }
    EXPECT_FALSE(dico->EstOperationEnBloc());
    // One write for two added rules, and below one notification carrying both identifiers in the
    // order of adding.
    EXPECT_EQ(delegue.enregistrements, (std::vector<std::string>{kL1Texte}));
    EXPECT_EQ(delegue.changements, (std::vector<DelegueEnregistreur::Appel>{{kL1Texte, {"a", "b"}}}));

    // The list's buffer holds the document with both rules.
    DocumentJSON document(*sorties.back());
    ASSERT_TRUE(document.EstValide());
    EXPECT_EQ(document.ObjetRacine().DonneTableau("Alertes").Taille(), 2);

    // A guard for a list that is not loaded does nothing.
    auto const rien = alertes.DonneStOperationEnBlocSurMots(u"absente");
    // The caller gets a guard object even for an unknown list, so it does not have to test for
    // null.
    EXPECT_NE(rien, nullptr);
}

// A list tells the collection that loaded it, not the context's: a second
// collection of the same context (a settings service's, a merge's) hears of its
// own lists' writes and changes.
TEST_F(AlertesPersoTest, UneListeAvertitLaCollectionQuiLaChargee)
{
    static constexpr char16_t kL2[] = u"22222222-2222-2222-2222-222222222222";
    std::string const kL2Texte = "22222222-2222-2222-2222-222222222222";
    DelegueEnregistreur delegueAutre;
    // The list is built with the shared context and belongs to no collection yet; the link to a
    // collection is made by AjouteDico.
    auto const dico = std::make_shared<DicoAlertesPerso>(
        contexte, Flux(R"({"Version":100,"Nom":"Autre","GUID":"22222222-2222-2222-2222-222222222222","Alertes":[]})"),
        std::make_shared<nbk::TamponMemoire>(256, false), UniChaine(u"Autre"), true, false);
    ASSERT_TRUE(dico->EstInitialisay());
    {
        // Declared in an inner block, after the list and the delegate, so the collection is
        // destroyed first and both outlive it.
        AlertesPerso autre(contexte, true);
        autre.MetsDelegue(&delegueAutre);
        UniChaine erreur;
        ASSERT_EQ(autre.AjouteDico(dico, erreur, true), dico) << nbk::to_string(T(erreur));
        EXPECT_EQ(&dico->DonneAlertesPerso(), &autre);
        {
            // The guard comes from the second collection, which is the one that knows this list.
            std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = autre.DonneStOperationEnBlocSurMots(kL2);
            autre.AjouteAlerteDansDico(Textuelle(u"a", u"un"), dico);
        }
        EXPECT_EQ(delegueAutre.enregistrements, (std::vector<std::string>{kL2Texte}));
        EXPECT_EQ(delegueAutre.changements, (std::vector<DelegueEnregistreur::Appel>{{kL2Texte, {"a"}}}));
        EXPECT_TRUE(delegue.enregistrements.empty()) << "the context's collection did not load it";
        EXPECT_TRUE(delegue.changements.empty());

        // Removed from its collection, the list falls back to the context's.
        autre.SupprimeDico(dico);
        EXPECT_EQ(&dico->DonneAlertesPerso(), &alertes);
        // Added again so that the collection is destroyed with the list still in it. The removal
        // just above has already tested the explicit way of breaking the link.
        autre.AjouteDico(dico, erreur, true);
    }
    // Its collection gone, the list outlives it without a dangling link.
    EXPECT_EQ(&dico->DonneAlertesPerso(), &alertes);
    // The write now reports to the delegate of the context's collection, which had received
    // nothing so far.
    EXPECT_TRUE(dico->EcrisLeDico());
    EXPECT_EQ(delegue.enregistrements, (std::vector<std::string>{kL2Texte}));
}

} // namespace

namespace {

using namespace essai_alertes;

TEST_F(AlertesPersoTest, AjouterUneRegleRendLeResultatDeLEcriture)
{
    auto const dico = Liste(kL1);
    EXPECT_TRUE(alertes.AjouteAlerteDansDico(Textuelle(u"a", u"un"), dico));

    // A list whose folder is gone: the rule is added, the write fails.
    contexte.prefs.MetsPermetCreationEtAjoutDeDicoAlerte(true);
    // The folder does not exist, so the list can be made in memory but not saved. The
    // initialisation still succeeds; the failure shows at the first write.
    auto const perdue = std::make_shared<DicoAlertesPerso>(contexte, UniChemin(UniChaine(u"/dossier-absent-36a/liste.aprs")),
                                                           UniChaine(u"Perdue"), true, nbk::ChaineN());
    ASSERT_TRUE(perdue->EstInitialisay());
    EXPECT_FALSE(alertes.AjouteAlerteDansDico(Textuelle(u"b", u"deux"), perdue));
    // A false result does not mean the rule was refused: it is in the list and will be lost unless
    // a later write succeeds.
    EXPECT_EQ(perdue->DonneAlertes().size(), 1u);

    // A list that could not be read is never written.
    auto const illisible = std::make_shared<DicoAlertesPerso>(contexte, Flux("{endommagé"), nullptr,
                                                              UniChaine(u"Illisible"), true, false);
    ASSERT_FALSE(illisible->EstInitialisay());
    // Writing it would replace a damaged but perhaps recoverable document with one that holds the
    // new rule alone.
    EXPECT_FALSE(alertes.AjouteAlerteDansDico(Textuelle(u"c", u"trois"), illisible));

    // Under a bulk operation the guard writes at its end: nothing failed yet.
    auto const bloc = alertes.DonneStOperationEnBlocSurMots(kL1);
    // True here means that no write has failed so far, not that one took place. A failure at the
    // end of the guard is not reported through this result.
    EXPECT_TRUE(alertes.AjouteAlerteDansDico(Textuelle(u"d", u"quatre"), dico));
}

} // namespace

namespace {

using namespace essai_alertes;

// A bulk edit: the host hears once, at the end, and only the sentences the
// added, changed and removed rules concern are analysed again.
TEST_F(AlertesPersoTest, ReanalyseApresUneOperationEnBloc)
{
    auto const dico = Liste(kL1);
    // This rule is not touched during the bulk operation. Its sentence must stay out of the
    // reanalysis, which shows that the operation does not simply ask for everything.
    auto const garde = Textuelle(u"garde", u"gardé");
    auto const change = Textuelle(u"change", u"avant");
    alertes.AjouteAlerteDansDico(garde, dico);
    alertes.AjouteAlerteDansDico(change, dico);
    alertes.AjouteAlerteDansDico(Textuelle(u"retire", u"retiré"), dico);
    alertes.OublieModifications();
    delegue.changements.clear();
    {
        auto const bloc = alertes.DonneStOperationEnBlocSurMots(kL1);
        alertes.AjouteAlerteDansDico(Textuelle(u"ajoute", u"ajouté"), dico);
        alertes.SupprimeAlerteDansTables(change);
        change->MetsDeclencheur(nullptr, u"après", 2);
        alertes.TermineModifications(change);
        // The three kinds of change, adding, editing and removing, happen under one guard, so that
        // the single notification has to combine them.
        EXPECT_TRUE(alertes.SupprimeAlerteDansDico(u"retire", kL1));
        EXPECT_FALSE(alertes.EstModifie()) << "nothing is recorded before the guard ends";
        EXPECT_TRUE(delegue.changements.empty());
    }
    // The removed rule is not among the identifiers. It shows up through the sentence containing
    // its trigger, checked in the table below.
    EXPECT_EQ(delegue.changements, (std::vector<DelegueEnregistreur::Appel>{{kL1Texte, {"ajoute", "change"}}}));
    struct Cas {
        char16_t const *phrase;
        bool attendu;
    } const cas[] = {
        {u"Un mot ajouté.", true}, {u"Le mot avant.", true}, {u"Le mot après.", true},
        {u"Un mot retiré.", true}, {u"Un mot gardé.", false}, {u"Rien du tout.", false},
    };
    // The edited rule accounts for two sentences, one with its old trigger and one with its new
    // one.
    for (Cas const &c : cas)
        EXPECT_EQ(Reanalyse(c.phrase), c.attendu) << nbk::to_string(nbk::ChaineN(c.phrase));
    // One call settles all the changes of the bulk operation, so the same six sentences, the four
    // concerned ones included, now answer false.
    alertes.OublieModifications();
    for (Cas const &c : cas)
        EXPECT_FALSE(Reanalyse(c.phrase)) << nbk::to_string(nbk::ChaineN(c.phrase));
}

} // namespace
