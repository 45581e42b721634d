// The editable word of a personal dictionary on the fixture context: which
// setters mark it modified, its state messages by state, its languages, labels
// and identifiers, and entries of words the engine does not hold.

#include <functional>
#include <string>
#include <vector>

#include "Quorvel/personal-documents/LanguesDocuments.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/TextesEntrees.h"
#include "Quorvel/tests/personal-documents/EntreesFixture.h"
#include "libparlance/types/ValeursDictionnaire.h"

namespace essais_entrees {
namespace {

using Mot = MotModifiableDicoPerso;

TEST_F(Entrees, NewWordUntouchedSaysNothingAndInvalidChangeSaysWhy)
{
    // The last argument is a language number, not a mask: language 1 becomes mask 2, as the check
    // on DonneLangues shows.
    Mot mot(&contexte, ident, UniChaine(u"avion"), 1);
    EXPECT_TRUE(mot.EstNouveau());
    EXPECT_FALSE(mot.EstModifie());
    EXPECT_EQ(mot.DonneEtat(), 0);
    EXPECT_TRUE(mot.DonneMessagesEtat().empty());
    EXPECT_EQ(U8(mot.DonneForme()), "avion");
    EXPECT_EQ(mot.DonneLangues(), 2u);
    EXPECT_EQ(mot.DonneIdentDico(), ident);

    // A category the language does not have: the engine refuses the word.
    mot.MetsCateg(99);
    // The messages of a new word depend on this flag: the same word gave none while it was
    // untouched.
    ASSERT_TRUE(mot.EstModifie());
    std::vector<DAlerteInfo> const messages = mot.DonneMessagesEtat();
    // Must hold before messages[0] is read, and likewise the count of problems before
    // problemes[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DonneTypeDialogue(), DAlerteInfo::kErreur);
    EXPECT_EQ(U8(messages[0].DonneMessage()), textes_entrees::kImpossibleEnregistrer);
    EXPECT_TRUE(messages[0].ContientHTML());
    std::vector<UniChaine> problemes;
    EXPECT_FALSE(mot.EstValide(problemes));
    ASSERT_EQ(problemes.size(), 1u);
    // The explanation is the one problem reported by EstValide, wrapped as HTML. The message and
    // the validity check therefore have to draw on the same reasons.
    EXPECT_EQ(U8(messages[0].DonneExplication()), "<html>" + U8(problemes[0]) + "</html>");
    // A modified entry reports state 0 whatever is stored.
    EXPECT_EQ(mot.DonneEtat(), 0);
    EXPECT_TRUE(mot.EstNouveau());
}

TEST_F(Entrees, SettersMarkModifiedOnlyOnChange)
{
    // The modifie field is the flag expected after the change has run once on a word just read
    // from the dictionary.
    struct Cas {
        char const *nom;
        std::function<void(Mot &)> change;
        bool modifie;
    };
    // The flag records that a setter changed something and is not a comparison with the stored
    // word: category 1 to 3 and back to 1 stays modified. Most setters ignore a value that is
    // already there, but setting the form marks the word even with the same text, and so does
    // removing a translation it does not have. Only reloading clears the flag here.
    std::vector<Cas> const cas = {
        {"same category", [](Mot &m) { m.MetsCateg(1); }, false},
        {"other category", [](Mot &m) { m.MetsCateg(3); }, true},
        {"other category and back", [](Mot &m) { m.MetsCateg(3); m.MetsCateg(1); }, true},
        {"same languages", [](Mot &m) { m.MetsLangues(2); }, false},
        {"same definition typed", [](Mot &m) { m.MetsDefinitionSaisie(eLangue::Francais, UniChaine(m.DonneDefinition(eLangue::Francais))); }, false},
        {"other definition typed", [](Mot &m) { m.MetsDefinitionSaisie(eLangue::Francais, UniChaine(u"Un engin.")); }, true},
        {"long definition", [](Mot &m) { m.MetsDefinitionSaisie(eLangue::Francais, UniChaine(std::u16string(10000, u'd'))); }, true},
        {"same definition language", [](Mot &m) { m.MetsLangueDefinition(m.DonneMotMoteur().LangueDefinition()); }, false},
        {"other definition language", [](Mot &m) { m.MetsLangueDefinition(eLangue::Anglais); }, true},
        {"trait already set", [](Mot &m) { m.MetsValeurDuTrait(111, true); }, false},
        {"trait set", [](Mot &m) { m.MetsValeurDuTrait(112, true); }, true},
        {"absent trait cleared", [](Mot &m) { m.MetsValeurDuTrait(112, false); }, false},
        {"set trait cleared", [](Mot &m) { m.MetsValeurDuTrait(111, false); }, true},
        {"analysis flag unchanged", [](Mot &m) { m.MetsNePasUtiliserPourAnalyse(false); }, false},
        {"analysis flag set", [](Mot &m) { m.MetsNePasUtiliserPourAnalyse(true); }, true},
        {"form always", [](Mot &m) { m.MetsFormeEtInfere(UniChaine(m.DonneForme())); }, true},
        {"inflected form of a type it lacks", [](Mot &m) { m.MetsFormeFlechie(200, UniChaine(u"x")); }, false},
        {"same inflected forms", [](Mot &m) {
             // Copies the engine's forms one by one into a vector, which is what the setter takes.
             // Passing back an equal list must not mark the word.
             std::vector<rdico::InfoFormeFlechieDicoPerso> formes;
             for (auto const &f : m.DonneMotMoteur().Info()->FormesFlechies())
                 formes.push_back(f);
             m.MetsFormesFlechies(formes);
         }, false},
        {"one inflected form more", [](Mot &m) {
             std::vector<rdico::InfoFormeFlechieDicoPerso> formes;
             for (auto const &f : m.DonneMotMoteur().Info()->FormesFlechies())
                 formes.push_back(f);
             // One form of type 2 on top of the existing ones is enough to make the lists differ.
             formes.emplace_back(2, nbk::ChaineN(u"avions"));
             m.MetsFormesFlechies(formes);
         }, true},
        {"translation added", [](Mot &m) {
             // The lambda captures nothing, so it builds its own lexicon. The word behind the raw
             // pointer lives until the end of the call statement.
             essai_alertes::RovavoAlertes lexique;
             m.AjouteTraduction(lexique.Mot(u"EN:colour").get());
         }, true},
        {"absent translation removed", [](Mot &m) {
             // The translation was never added to this word, and yet the removal marks it as
             // modified.
             essai_alertes::RovavoAlertes lexique;
             m.RetireTraduction(lexique.Mot(u"EN:colour").get());
         }, true},
        {"reloaded", [](Mot &m) { m.Reinitialise(); }, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mot mot = Enregistre(u"avion");
        // The word has to start unmodified, or the cases that expect true would prove nothing.
        ASSERT_FALSE(mot.EstModifie());
        c.change(mot);
        EXPECT_EQ(mot.EstModifie(), c.modifie);
        // The stored dictionary is never touched by a setter.
        Mot const relu(&contexte, ident, mot.DonneIdEntier());
        EXPECT_EQ(relu.DonneCategorieMotReference(), 1u);
        EXPECT_FALSE(relu.EstModifie());
    }
}

TEST_F(Entrees, StoredStateGivesItsMessage)
{
    // The type field counts only when message is true. The identiques field says whether the
    // explanation is the one about identical words, expected for states 1 and 2. The other states
    // that give a message leave the explanation empty.
    struct Cas {
        char const *nom;
        uint8_t etat;
        bool message;
        DAlerteInfo::eTypeDialogue type;
        bool identiques;
    };
    std::vector<Cas> const cas = {
        {"state 0", 0, false, DAlerteInfo::kInconnu, false},
        {"state 1", 1, true, DAlerteInfo::kAvertissement, true},
        {"state 2", 2, true, DAlerteInfo::kAvertissement, true},
        {"state 3", 3, true, DAlerteInfo::kQuestion, false},
        {"state 4", 4, true, DAlerteInfo::kAvertissement, false},
        {"state 7", 7, true, DAlerteInfo::kAvertissement, false},
        {"state 8", 8, false, DAlerteInfo::kInconnu, false},
        {"state 255", 255, false, DAlerteInfo::kInconnu, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mot mot = Enregistre(u"hélice");
        // The state is written straight into the stored word, since no setter of the entry used
        // here sets it. MetsAJourMotDicoPerso then puts the changed word back in the dictionary.
        CtrlDicoPerso::MotDicoPerso stocke = contexte.dicos.DonneMot(ident, mot.DonneIdEntier());
        ASSERT_FALSE(stocke.EstInvalide());
        stocke.PreteForme()->MetsEtat(c.etat);
        contexte.dicos.MetsAJourMotDicoPerso(stocke);
        // Read again because mot was loaded before the state was changed.
        Mot const relu(&contexte, ident, mot.DonneIdEntier());
        EXPECT_FALSE(relu.EstNouveau());
        // States 8 and 255 come back unchanged although they have no message, so an unknown state
        // is kept and stays silent.
        EXPECT_EQ(relu.DonneEtat(), c.etat);
        std::vector<DAlerteInfo> const messages = relu.DonneMessagesEtat();
        // For a state without message the expected size is 0, and the turn ends before messages[0]
        // could be read.
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (!c.message)
            continue;
        EXPECT_EQ(messages[0].DonneTypeDialogue(), c.type);
        EXPECT_EQ(U8(messages[0].DonneExplication()), c.identiques ? textes_entrees::kMotsIdentiques : "");
        // Once changed, the copy speaks of its changes only.
        Mot copie(relu);
        copie.MetsDefinitionSaisie(eLangue::Francais, UniChaine(u"Une pale."));
        EXPECT_EQ(copie.DonneEtat(), 0);
        EXPECT_TRUE(copie.DonneMessagesEtat().empty());
    }
}

TEST_F(Entrees, LanguagesLabelsAndIdentifiers)
{
    Mot const mot = Enregistre(u"radeau");
    EXPECT_FALSE(mot.EstNouveau());
    EXPECT_EQ(mot.DonneCategorieMotReference(), 1u);
    // Compared with what the engine's word answers for the same context, so the test holds no
    // label text that depends on the interface language.
    EXPECT_EQ(mot.DonneCategAbregee(), nbk::ChaineN(mot.DonneMotMoteur().DonneCategAbregee(contexte)));
    EXPECT_EQ(mot.DonneCategLongue(), nbk::ChaineN(mot.DonneMotMoteur().DonneCategLongue(contexte)));
    std::vector<IdMot> const ids = mot.DonneIdMot();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].mot, ident);
    // The identifier pairs the dictionary with the number of the word. The cast brings that number
    // to the unsigned type of DonneIdEntier for the comparison.
    EXPECT_EQ(static_cast<unsigned int>(ids[0].no), mot.DonneIdEntier());

    // French is the only language of the fixture user.
    EXPECT_FALSE(mot.EstHorsLanguesDisponibles());
    // A language is available when the two masks share a bit. For user mask 2, word mask 6 shares
    // bit 2 and passes, while 4 shares none. User mask 6 and word mask 8 share none either, and
    // masks 0 and 1 match nothing.
    struct Cas {
        char const *nom;
        uint32_t disponibles;
        uint32_t masque;
        bool disponible;
    };
    std::vector<Cas> const cas = {
        {"French for a French user", 2, 2, true},  {"English for a French user", 2, 4, false},
        {"both for a French user", 2, 6, true},    {"both for an English user", 4, 6, true},
        {"none", 2, 0, false},                     {"unset", 2, 1, false},
        {"all bits", 2, 255, true},                {"language 3", 6, 8, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new context for each case, because languages are added to the preferences and would
        // pile up from one case to the next.
        NiceMock<fixture::ContextePersoFake> autre;
        // The qualified name calls the PrefsLing version directly, whatever a derived class may
        // override.
        autre.prefs.PrefsLing::AjouteLanguesActives(c.disponibles);
        EXPECT_EQ(EstLangueDisponible(autre, c.masque), c.disponible);
    }
    // The preferred language's mask: the context's locale is French Canadian.
    EXPECT_EQ(DonneMasqueLanguePreferee(contexte), 2u);
    // A word moved to other languages by mask, the odd ones included.
    for (uint32_t masque : {0u, 1u, 4u, 8u, 255u}) {
        SCOPED_TRACE(masque);
        Mot copie(mot);
        copie.MetsLangues(masque);
        (void)copie.DonneForme();
        (void)copie.DonneMessagesEtat();
        (void)copie.EstHorsLanguesDisponibles();
    }
}

TEST_F(Entrees, GenericDefinitionFollowsTheForm)
{
    Mot mot(&contexte, ident, UniChaine(u"canot"), 1);
    // Nothing was typed yet, so the definition of a new word is the generic one.
    EXPECT_TRUE(mot.DefinitionEstGenerique(eLangue::Francais));
    EXPECT_TRUE(mot.DefinitionEstGeneriquePour(eLangue::Francais, UniChaine(u"canot")));
    // Generic is judged against a given form: the definition made for canot is an ordinary text
    // when the form is barque. A caller that changes the form has to ask about the right one.
    EXPECT_FALSE(mot.DefinitionEstGeneriquePour(eLangue::Francais, UniChaine(u"barque")));
    // Gives barque through MetsDefinition, after which the definition counts as generic for that
    // form. The word is marked as modified all the same.
    mot.MetsDefinition(eLangue::Francais, UniChaine(u"barque"));
    EXPECT_TRUE(mot.DefinitionEstGeneriquePour(eLangue::Francais, UniChaine(u"barque")));
    EXPECT_TRUE(mot.EstModifie());
    // A text typed by the user is not generic, even for the word's own form.
    mot.MetsDefinitionSaisie(eLangue::Francais, UniChaine(u"Petite embarcation."));
    EXPECT_FALSE(mot.DefinitionEstGenerique(eLangue::Francais));
}

// Entries of words the engine does not hold, and odd input: defined values,
// no crash, nothing written.
TEST_F(Entrees, WordsTheEngineDoesNotHold)
{
    // Each case holds a function and not a finished word, so the constructor runs inside the loop,
    // under the trace that names the case.
    struct Cas {
        char const *nom;
        std::function<Mot()> cree;
    };
    // An unsigned third argument looks up an existing word by number, while a text followed by a
    // language creates a new one. The last form is given the length 7 to get past its zero unit:
    // a, zero, b, the surrogate and the three characters of the tag.
    std::vector<Cas> const cas = {
        {"unknown dictionary", [this] { return Mot(&contexte, nbk::ChaineN(u"aucun"), 1u); }},
        {"unknown word", [this] { return Mot(&contexte, ident, 4242u); }},
        {"unknown word in a language", [this] { return Mot(&contexte, ident, 4242u, eLangue::Francais); }},
        {"null dictionary", [this] { return Mot(&contexte, nbk::ChaineN(), 0u); }},
        {"new word of no dictionary", [this] { return Mot(&contexte, nbk::ChaineN(u"aucun"), UniChaine(u"x"), 1); }},
        {"language 0", [this] { return Mot(&contexte, ident, UniChaine(u"x"), 0); }},
        {"language 3", [this] { return Mot(&contexte, ident, UniChaine(u"x"), 3); }},
        {"language 255", [this] { return Mot(&contexte, ident, UniChaine(u"x"), 255); }},
        {"empty form", [this] { return Mot(&contexte, ident, UniChaine(), 1); }},
        {"form with a zero and a lone surrogate",
         [this] { return Mot(&contexte, ident, UniChaine(std::u16string(u"a\0b\xD800<i>", 7)), 1); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mot mot = c.cree();
        (void)mot.DonneForme();
        (void)mot.DonneCategAbregee();
        (void)mot.DonneCategLongue();
        (void)mot.DonneDefinition(eLangue::Francais);
        (void)mot.DonneIdMot();
        (void)mot.DonneEtat();
        (void)mot.DonneMessagesEtat();
        (void)mot.EstHorsLanguesDisponibles();
        (void)mot.DonneTraductions();
        // An unknown translation gives null and no exception, also when there is no word behind
        // the entry.
        EXPECT_EQ(mot.DonneTraduction(UniChaine(u"FR:perdu")), nullptr);
        // The setters and RepareSiVide must cope with an entry that may have no engine word to
        // change. Their effect is left open.
        mot.MetsCateg(3);
        mot.MetsValeurDuTrait(111, true);
        mot.MetsFormeFlechie(1, UniChaine(u"x"));
        mot.MetsTypesFormesFlechies({1, 2});
        mot.RepareSiVide();
        Mot copie(mot);
        // The form is compared only between copy and original, since its value for an unknown word
        // is not fixed here.
        EXPECT_EQ(copie.DonneForme(), mot.DonneForme());
    }
    // Nothing of the above reached the dictionary.
    EXPECT_EQ(contexte.dicos.DonneTailleListeMotsDicoPerso(ident), 0u);
}

} // namespace
} // namespace essais_entrees
