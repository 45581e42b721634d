// The controller's words: copy semantics of the word classes, validation with
// each alert message, states and their messages, and the word operations
// (find, list, create, propose, duplicate, save, remove) on open, closed and
// read-only dictionaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using Mot = CtrlDicoPerso::MotModifiableDicoPerso;
using ::testing::Const;
using ::testing::ReturnRef;

std::string U8(UniChaine const &t)
{
    return to_string(t);
}

UniChaine U(char16_t const *t)
{
    return UniChaine(t);
}

// The manager and the controller are both built on the context and are therefore declared after
// it. The identifier is filled by the constructor when the dictionary is created, and nearly every
// test addresses the dictionary through it.
class CtrlMots : public ::testing::Test {
protected:
    CtrlMots()
    {
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        // The factory has to be in place before the dictionary is added further down.
        ctrl.MetsCreationDicoPerso(fabrique);
        // Saving is refused while this preference is off, so the words stored by the tests depend
        // on it; one test switches it off to check just that.
        contexte.prefs.MetsPermetAjoutDicoPers(true);
        UniChemin const chemin(UniChaine(dossier.filePath("mots.atq").toStdString(), UniChaine::kCodageUTF8));
        UniChaine message;
        // Creates the file and returns the new identifier through the third argument. An EXPECT is
        // used as the failure is to be reported with the controller's message.
        EXPECT_TRUE(ctrl.AjouteNouveauDicoPerso(chemin, U(u"Mots"), &ident, &message, true,
                                                CtrlDicoPerso::CreationAvecArchive))
            << U8(message);
    }
    ~CtrlMots() override { ctrl.FermeTousLesDicos(); }

    // A legal French common noun of the fixture module.
    Mot Nom(char16_t const *forme)
    {
        Mot mot = ctrl.NouveauMot(2, U(forme), ident);
        mot.MetsCateg(1);
        mot.MetsValeurDuTrait(111, 1);
        return mot;
    }
    Mot Enregistre(char16_t const *forme)
    {
        Mot mot = Nom(forme);
        // Old text put there on purpose: the check after the save proves that success empties the
        // message.
        UniChaine message(u"ancien");
        EXPECT_TRUE(ctrl.EnregistreMotModifiable(mot, &message)) << U8(message);
        EXPECT_TRUE(message.EstVide());
        // Returned after the save, so its identifier can be used to look the word up in the
        // dictionary.
        return mot;
    }

    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    CtrlDicoPerso ctrl{contexte};
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    QTemporaryDir dossier;
    nbk::ChaineN ident;
};

TEST_F(CtrlMots, CopiesOfWords)
{
    Mot const source = Nom(u"avion");
    // A copy-constructed word edits its own entry; an assigned one shares it.
    Mot copie(source);
    // The copy becomes "bateau" while the source still reads "avion": the two have separate
    // entries.
    copie.MetsForme(U(u"bateau"), false, true);
    EXPECT_EQ(U8(source.Forme()), "avion");
    // Built as another word first, because initialising it from the source would call the copy
    // constructor and not the assignment tested here.
    Mot partage = ctrl.NouveauMot(2, U(u"x"), ident);
    partage = source;
    partage.MetsForme(U(u"camion"), false, true);
    // Even a const word changes when a word sharing its entry is edited: "camion" was set through
    // the other one.
    EXPECT_EQ(U8(source.Forme()), "camion");

    CtrlDicoPerso::FormeFlechieDicoPerso const vide1, vide2;
    // Two default-made forms are not equal to each other, so comparing with an empty form cannot
    // serve as a test for emptiness.
    EXPECT_FALSE(vide1 == vide2);
    EXPECT_TRUE(vide1 != vide2);
    CtrlDicoPerso::FormeFlechieDicoPerso a(rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(u"x")));
    CtrlDicoPerso::FormeFlechieDicoPerso b = a;
    EXPECT_TRUE(a == b);
    // The copy compared equal until here; changing it to "y" leaves the first one at "x", so forms
    // do not share their content after a copy.
    b.MetsForme(U(u"y"), true);
    EXPECT_EQ(U8(a.Forme()), "x");

    // A null entry is a valid state for a word: it reports itself as null and as new, and gives
    // back a null entry.
    Mot sans(nullptr, 2);
    EXPECT_TRUE(sans.EstNULL());
    EXPECT_TRUE(sans.EstNouveau());
    EXPECT_EQ(sans.Info(), nullptr);

    // A stored word holds its own form.
    Mot const enregistre = Enregistre(u"dauphin");
    CtrlDicoPerso::MotDicoPerso const lu = ctrl.DonneMot(ident, enregistre.Identificateur());
    ASSERT_FALSE(lu.EstInvalide());
    CtrlDicoPerso::MotDicoPerso const double_ = lu;
    // The pointers differ while the text is the same, so the copy has its own storage and does not
    // lean on the word it was made from.
    EXPECT_NE(double_.PreteForme().get(), lu.PreteForme().get());
    EXPECT_EQ(U8(double_.Forme()), "dauphin");
    // The field named mot is compared with the identifier of the dictionary, not with the number
    // of the word.
    EXPECT_EQ(double_.DonneIdMot().mot, ident);
}

TEST_F(CtrlMots, ValidationGivesEachAlertMessage)
{
    // One word to validate: a label for the trace, its form, its category and whether it should be
    // accepted. The trait is the same for each row.
    struct Cas {
        char const *quoi;
        std::u16string forme;
        unsigned int categ;
        bool legal;
    };
    std::vector<Cas> const cas = {
        {"legal", u"avion", 1, true},
        {"empty form", u"", 1, false},
        {"one punctuation", u"!", 1, false},
        {"forbidden final punctuation", u"avion,", 1, false},
        {"category of no language here", u"avion", 99, false},
        {"1025 characters kept to 1024", std::u16string(1025, u'a'), 1, true},
    };
    // Collects the distinct explanations. Four rows are illegal, so a size of four at the end
    // proves that no two of them share a message.
    std::set<std::string> messages;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.quoi);
        Mot mot = ctrl.NouveauMot(2, UniChaine(c.forme), ident);
        mot.MetsForme(UniChaine(c.forme), false, true);
        // Written straight into the entry, so a category such as 99 reaches validation as it is.
        mot.Info()->_MetsCateg(c.categ);
        mot.MetsValeurDuTrait(111, 1);
        UniChaine explication;
        EXPECT_EQ(ctrl.EstMotModifiableValide(mot, &explication), c.legal);
        // Despite its name, this returns a value when the configuration is illegal and nothing
        // when it is legal.
        EXPECT_EQ(mot.EstUneConfigLegale().has_value(), !c.legal);
        // The row of 1025 characters passes because the form is cut to the limit when it is set,
        // and not because validation tolerates the excess.
        EXPECT_LE(mot.FormeN().Longueur(), 1024u);
        // For a word that was not saved, 0 stands for a legal configuration and 7 for an illegal
        // one.
        EXPECT_EQ(mot.Etat(), c.legal ? 0 : 7);
        // Both routes must give the same text, including the empty text of a legal word.
        EXPECT_EQ(U8(ctrl.DonneMessagePourAlerte(mot)), U8(explication));
        if (c.legal) {
            EXPECT_TRUE(explication.EstVide());
            continue;
        }
        EXPECT_FALSE(explication.EstVide());
        messages.insert(U8(explication));
        // Never saved as it is.
        UniChaine message;
        EXPECT_FALSE(ctrl.EnregistreMotModifiable(mot, &message));
        // The save repeats the validation and hands over its explanation unchanged.
        EXPECT_EQ(U8(message), U8(explication));
    }
    EXPECT_EQ(messages.size(), 4u);

    // Inflected forms: a type the panel does not have, punctuation only.
    Mot mot = Nom(u"avion");
    // Type 1 is accepted and 9 is the one at fault. The list is replaced below by types 1 and 2,
    // so the second failure can come from the form alone.
    mot.MetsTypeFormesFlechies({1, 9});
    UniChaine type;
    EXPECT_FALSE(ctrl.EstMotModifiableValide(mot, &type));
    mot.MetsTypeFormesFlechies({1, 2});
    // The form of type 2 holds punctuation and nothing else, which must give another message than
    // the unknown type.
    mot.MetsFormePourFormeFlechieAvecType(2, U(u"?!"));
    UniChaine ponctuation;
    EXPECT_FALSE(ctrl.EstMotModifiableValide(mot, &ponctuation));
    EXPECT_FALSE(type.EstVide());
    EXPECT_FALSE(ponctuation.EstVide());
    EXPECT_NE(U8(type), U8(ponctuation));
    // Called on the word while it still has its faulty form; no result is checked, so the test
    // asks no more than that the call completes.
    mot.VerifieEtRepare();
}

TEST_F(CtrlMots, StatesAndTheirMessages)
{
    Mot const premier = Enregistre(u"avion");
    EXPECT_EQ(premier.Etat(), 0);
    EXPECT_TRUE(ctrl.DonneMessagePourAlerte(premier).EstVide());
    // A second word with the same form: state 2, both ways.
    Mot const second = Enregistre(u"avion");
    // Read again from the dictionary, since the state of interest is the one its stored entry
    // carries.
    Mot const relu = ctrl.DonneMotModifiable(ident, second.Identificateur());
    EXPECT_EQ(relu.Etat(), 2);
    EXPECT_EQ(U8(ctrl.DonneMessagePourAlerte(relu)), "«\u00A0avion\u00A0» est déjà dans ce dictionnaire.");
    EXPECT_EQ(U8(ctrl.DonneMessagePourAlerte(ctrl.DonneMot(ident, second.Identificateur()))),
              "«\u00A0avion\u00A0» est déjà dans ce dictionnaire.");
    // A stored state hides an illegal configuration.
    Mot illegal = relu;
    // Category 99 alone would give state 7, as in the validation test, yet the stored 2 is what is
    // returned. The word is a copy, so the one read before keeps its category.
    illegal.Info()->_MetsCateg(99);
    EXPECT_EQ(illegal.Etat(), 2);
}

TEST_F(CtrlMots, FindingListingAndSaving)
{
    Mot const a = Enregistre(u"avion");
    Mot const b = Enregistre(u"bateau");
    EXPECT_EQ(ctrl.DonneTailleListeMotsDicoPerso(ident), 2u);
    nbk::ListeC<unsigned int> ids;
    // This form lists the word numbers of one dictionary, while the call below takes no identifier
    // and returns whole words.
    ctrl.DonneListeMotsDicoPerso(ids, ident);
    EXPECT_EQ(ids.Taille(), 2u);
    nbk::ListeC<CtrlDicoPerso::MotDicoPerso> tous;
    ctrl.DonneListeMotsDicoPerso(tous);
    EXPECT_EQ(tous.Taille(), 2u);

    nbk::ChaineN const ferme(u"00000000-0000-4000-8000-000000000000");
    // The two lookups report failure differently: this one returns a word marked invalid, the next
    // one an empty optional.
    EXPECT_TRUE(ctrl.DonneMot(ferme, a.Identificateur()).EstInvalide());
    EXPECT_FALSE(ctrl.DonneMotSiExiste(ferme, a.Identificateur()).has_value());
    EXPECT_TRUE(ctrl.DonneMotSiExiste(ident, a.Identificateur()).has_value());
    // A word the dictionary does not hold: of no dictionary, never saved.
    Mot inconnu = ctrl.DonneMotModifiable(ident, 12345);
    EXPECT_EQ(inconnu.Langue(), 1u);
    EXPECT_TRUE(inconnu.IdentDicoPerso().EstVide());
    UniChaine message(u"inchangé");
    EXPECT_FALSE(ctrl.EnregistreMotModifiable(inconnu, &message));
    // This refusal leaves the message alone. A caller must therefore look at the returned value
    // and cannot detect the failure from the text.
    EXPECT_EQ(U8(message), "inchangé");

    // Edited and saved again.
    Mot modifie = ctrl.DonneMotModifiable(ident, a.Identificateur());
    EXPECT_EQ(modifie.IdentDicoPerso(), ident);
    EXPECT_FALSE(modifie.EstNouveau());
    modifie.MetsForme(U(u"avions"), false, true);
    // The word kept its identifier, so the save replaces the stored entry: the next line finds the
    // new form under the old number.
    EXPECT_TRUE(ctrl.EnregistreMotModifiable(modifie, &message)) << U8(message);
    EXPECT_EQ(U8(ctrl.DonneMot(ident, a.Identificateur()).Forme()), "avions");

    // Duplicated into its own dictionary under a new identifier.
    std::optional<Mot> const copie = ctrl.DupliqueMotModifiable(modifie, nbk::ChaineN(), &message);
    ASSERT_TRUE(copie.has_value()) << U8(message);
    EXPECT_NE(copie->Identificateur(), modifie.Identificateur());
    EXPECT_EQ(ctrl.DonneTailleListeMotsDicoPerso(ident), 3u);
    // Duplicating must not alter the word it was given.
    EXPECT_EQ(U8(modifie.Forme()), "avions");

    // Removed.
    EXPECT_TRUE(ctrl.SupprimeMotModifiable(b, &message)) << U8(message);
    EXPECT_TRUE(ctrl.DonneMot(ident, b.Identificateur()).EstInvalide());

    // A new word of a dictionary that is not open has no form and no dictionary.
    Mot const orphelin = ctrl.NouveauMot(2, U(u"zèbre"), ferme);
    EXPECT_TRUE(orphelin.IdentDicoPerso().EstVide());
    EXPECT_TRUE(orphelin.FormeN().EstVide());
}

TEST_F(CtrlMots, ReadOnlyDictionariesRefuseSavingAndRemoving)
{
    Mot const a = Enregistre(u"avion");
    ASSERT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, true));
    // Building a word for a read-only dictionary is allowed; the refusal comes when it is saved.
    Mot const b = Nom(u"bateau");
    UniChaine message;
    EXPECT_FALSE(ctrl.EnregistreMotModifiable(b, &message));
    EXPECT_EQ(U8(message), "Le dictionnaire personnel «\u00A0Mots\u00A0» est en lecture seule");
    // Emptied so that the text found after the removal can only come from the removal itself.
    message = UniChaine();
    EXPECT_FALSE(ctrl.SupprimeMotModifiable(a, &message));
    EXPECT_FALSE(message.EstVide());
    // The refused removal must leave the word in place, not merely return false.
    EXPECT_FALSE(ctrl.DonneMot(ident, a.Identificateur()).EstInvalide());
    // Where adding words is not permitted, likewise.
    ASSERT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, false));
    contexte.prefs.MetsPermetAjoutDicoPers(false);
    // The dictionary is writable again here, so the preference alone causes this refusal.
    EXPECT_FALSE(ctrl.EnregistreMotModifiable(b, &message));
    contexte.prefs.MetsPermetAjoutDicoPers(true);
    // The same word object is saved after two refusals, which shows that a failed save does not
    // make it unusable.
    EXPECT_TRUE(ctrl.EnregistreMotModifiable(b, &message)) << U8(message);
}

// A copy that its dictionary did not store is no copy: a caller moving words
// takes the source away only for a copy that is somewhere.
TEST_F(CtrlMots, ACopyThatWasNotStoredIsNone)
{
    Mot const a = Enregistre(u"avion");
    nbk::ChaineN const ferme(u"00000000-0000-4000-8000-000000000000");
    // One obstacle to a copy. An empty target stands for the word's own dictionary; the last field
    // says whether an explanation is expected, because the two refusals differ on that point.
    struct Cas {
        char const *nom;
        bool lectureSeule;
        nbk::ChaineN cible;
        bool message;
    };
    for (Cas const &cas : {Cas{"read-only dictionary", true, nbk::ChaineN(), true},
                           Cas{"dictionary that is not open", false, ferme, false}}) {
        SCOPED_TRACE(cas.nom);
        if (cas.lectureSeule)
            ASSERT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, true));
        // Counted before the attempt, so a copy that was stored and then reported as failed would
        // show up as one word too many.
        uint64_t const avant = ctrl.DonneTailleListeMotsDicoPerso(ident);
        UniChaine message;
        EXPECT_FALSE(ctrl.DupliqueMotModifiable(a, cas.cible, &message).has_value());
        // The read-only refusal explains itself, while the unknown target fails silently.
        EXPECT_EQ(message.EstVide(), !cas.message) << U8(message);
        EXPECT_EQ(ctrl.DonneTailleListeMotsDicoPerso(ident), avant);
        if (cas.lectureSeule)
            ASSERT_TRUE(ctrl.MetsInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributLectureSeule, false));
    }
    // A word of no open dictionary has nothing to copy.
    UniChaine message;
    EXPECT_FALSE(ctrl.DupliqueMotModifiable(ctrl.NouveauMot(2, U(u"zèbre"), ferme), nbk::ChaineN(), &message));
    // The same word copies normally once the dictionary is writable, so the refusals above did not
    // depend on the word.
    EXPECT_TRUE(ctrl.DupliqueMotModifiable(a, nbk::ChaineN(), &message).has_value()) << U8(message);
}

TEST_F(CtrlMots, LanguageAndInflectedFormTypes)
{
    Mot mot = Nom(u"avion");
    // Remembers the address of the entry, which is how the test tells an entry that was kept from
    // one that was replaced.
    auto const *avant = mot.Info().get();
    mot.MetsLangue(2);
    // The word already has language 2, so nothing is rebuilt and what the entry holds is not lost.
    EXPECT_EQ(mot.Info().get(), avant);
    // Keeps the forms of the types asked, adds an empty one for a new type.
    mot.MetsFormesFlechies(rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions{
        rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(u"avion")),
        rdico::InfoFormeFlechieDicoPerso(2, nbk::ChaineN(u"avions"))});
    // From types 1 and 2, asking for 1, 3 and 3 keeps "avion" for type 1, drops type 2, and adds
    // type 3 once with an empty form: two forms in total.
    mot.MetsTypeFormesFlechies({1, 3, 3});
    nbk::ListeC<CtrlDicoPerso::FormeFlechieDicoPerso> const formes = mot.FormesFlechies();
    ASSERT_EQ(formes.Taille(), 2u);
    EXPECT_EQ(formes[0].Type(), 1);
    EXPECT_EQ(U8(formes[0].Forme()), "avion");
    EXPECT_EQ(formes[1].Type(), 3);
    EXPECT_TRUE(formes[1].FormeN().EstVide());
    // An empty request changes nothing; it does not clear the inflected forms.
    mot.MetsTypeFormesFlechies({});
    EXPECT_EQ(mot.FormesFlechies().Taille(), 2u);
    // Another language number: a fresh entry carrying the form.
    mot.MetsLangue(1);
    EXPECT_NE(mot.Info().get(), avant);
    EXPECT_EQ(mot.Langue(), 1u);
    EXPECT_EQ(U8(mot.Forme()), "avion");
}

TEST_F(CtrlMots, CorrectorProposals)
{
    nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(U(u"Vromboschaud"), eLangue::Francais, nullptr));
    // Made of punctuation alone: it must not come out as a word, and it is the proposal at index 1
    // asked about further down.
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(U(u"!"), eLangue::Francais, nullptr));
    // A lone surrogate and a text of 65,535 units: a legal word or none.
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(std::u16string(1, char16_t(0xD800))),
                                                        eLangue::Francais, nullptr));
    propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(std::u16string(65535, u'b')),
                                                        eLangue::Francais, nullptr));
    nbk::ListeC<Mot> const mots = ctrl.NouveauxMots(propositions, ident);
    // The number of words returned is not fixed by the test. What is checked holds for each one
    // that was accepted: legal, of this dictionary, within the length limit and not the
    // punctuation proposal.
    for (Mot const &mot : mots) {
        EXPECT_TRUE(ctrl.EstMotModifiableValide(mot, nullptr));
        EXPECT_EQ(mot.IdentDicoPerso(), ident);
        EXPECT_LE(mot.FormeN().Longueur(), 1024u);
        EXPECT_NE(U8(mot.Forme()), "!");
    }
    EXPECT_EQ(ctrl.PermetAjoutViaInfoMot(propositions[1]), false);
    // With a dictionary that is not open, even the good proposal yields no word.
    EXPECT_TRUE(ctrl.NouveauxMots(propositions, nbk::ChaineN(u"ferme")).EstVide());
}

// A word result that carries the code it was rebuilt from.
class MotCode : public fixture::MotResultatNeutre {
public:
    explicit MotCode(UniChaine code) : code(std::move(code)) {}
    UniChaine DonneFragmentEncoday(bool) const override { return code; }
    // Gives a new heap object with the same code, so a clone compares equal by its text.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotCode(code); }
    UniChaine code;
};

// Rebuilds every word from its code, but a word spelled "perdu" (one the
// lexicon no longer has).
class LexiqueCodes : public fixture::InterfaceRovavoNeutre {
public:
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *, bool,
                                                                bool) override
    {
        // Decoding comes first, so a damaged code gives null just as the lost word does. Otherwise
        // the result carries the very fragment received, which lets the tests compare codes before
        // and after a round trip.
        std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
        if (!id || U8(id->Graphie()) == "perdu")
            return nullptr;
        return new MotCode(fragment);
    }
};

// Encodes a language, a spelling and a word number into the text that identifies a translation;
// the other parts are the same for each call. The words built this way differ by spelling and
// number.
UniChaine Code(eLangue langue, char16_t const *graphie, unsigned int noMot)
{
    return IdentificateurMotUniversel(langue, nbk::ChaineN(u"dico"), noMot, 1, UniChaine(), UniChaine(graphie),
                                      UniChaine(), UniChaine(), UniChaine(), 0, 0, {})
        .FragmentEncoday();
}

// Turns the translations into texts in their order, with a marker for a null one. A single
// comparison then covers order, count and places that could not be rebuilt.
std::vector<std::string> Codes(Mot const &mot)
{
    std::vector<std::string> codes;
    for (auto const &t : mot.Traductions())
        codes.push_back(t ? U8(t->DonneFragmentEncoday(false)) : std::string("<null>"));
    return codes;
}

TEST_F(CtrlMots, Translations)
{
    // Traductions rebuilds its words through this interface. It has to be installed before the
    // translations are read, and is taken away again at the end of the test.
    ctrl.MetsInterfaceRovavo(std::make_unique<LexiqueCodes>());
    Mot mot = Nom(u"chat");
    EXPECT_TRUE(mot.Traductions().empty());

    MotCode const cat(Code(eLangue::Anglais, u"cat", 7));
    MotCode const kitten(Code(eLangue::Anglais, u"kitten", 8));
    // Its code is well formed and decodes, unlike the two below; it is the lexicon that will fail
    // to find it.
    MotCode const perdu(Code(eLangue::Anglais, u"perdu", 9));
    MotCode const sansCode{UniChaine()};
    MotCode const abime{UniChaine(u"ceci n'est pas un code")};
    mot.AjouterTraduction(&cat);
    mot.AjouterTraduction(&kitten);
    // Nothing, no code or a code that does not decode: nothing changes.
    mot.AjouterTraduction(nullptr);
    mot.AjouterTraduction(&sansCode);
    mot.AjouterTraduction(&abime);
    EXPECT_EQ(Codes(mot), (std::vector<std::string>{U8(cat.code), U8(kitten.code)}));
    // The same word twice is kept twice; removing takes one.
    mot.AjouterTraduction(&cat);
    EXPECT_EQ(Codes(mot).size(), 3u);
    mot.RetirerTraduction(&cat);
    // Removal took one of the two "cat" entries and left the other in front of "kitten", so the
    // order seen before the duplicate was added is back.
    EXPECT_EQ(Codes(mot), (std::vector<std::string>{U8(cat.code), U8(kitten.code)}));
    // Neither a code that does not decode nor a translation that is not in the list removes
    // anything.
    mot.RetirerTraduction(&abime);
    mot.RetirerTraduction(&perdu);
    EXPECT_EQ(Codes(mot).size(), 2u);
    // A translation the lexicon cannot rebuild keeps its place, as null.
    mot.AjouterTraduction(&perdu);
    std::vector<std::string> const avecPerdu = Codes(mot);
    EXPECT_EQ(avecPerdu.size(), 3u);
    EXPECT_EQ(std::count(avecPerdu.begin(), avecPerdu.end(), "<null>"), 1);

    // Saved and read again.
    UniChaine message;
    ASSERT_TRUE(ctrl.EnregistreMotModifiable(mot, &message)) << U8(message);
    // The place that reads as null survives the save, so a word missing from the lexicon is not
    // lost from the stored list.
    EXPECT_EQ(Codes(ctrl.DonneMotModifiable(ident, mot.Identificateur())), avecPerdu);

    // Replacing: the words whose code decodes, in that order.
    mot.MetsTraductions({&abime, &kitten, nullptr, &sansCode});
    EXPECT_EQ(Codes(mot), (std::vector<std::string>{U8(kitten.code)}));
    mot.MetsTraductions({});
    EXPECT_TRUE(mot.Traductions().empty());

    // A stored list that is damaged or cut short: only what decodes is read.
    UniChaine const bon = cat.code;
    // Half of a valid code: it starts well but cannot be decoded to the end.
    std::u16string const tronque = std::u16string(kitten.code).substr(0, kitten.code.Longueur() / 2);
    // Written directly into the entry, past the checks made when adding. The stored text is a
    // comma-separated list, here with junk, an empty item, one good code, a cut one and a stray
    // character; the good one must be read in spite of its neighbours.
    mot.Info()->MetsTraductionsChaine(
        nbk::ChaineN(u"%%,," + std::u16string(bon) + u"," + tronque + u",\uFFFF"));
    EXPECT_EQ(Codes(mot), (std::vector<std::string>{U8(bon)}));

    // Without a lexical interface nothing is rebuilt, but the places remain.
    ctrl.MetsInterfaceRovavo(nullptr);
    // One place is left, for "cat", the single item that decodes. The undecodable items still do
    // not count, so this null differs from the items skipped above.
    EXPECT_EQ(Codes(mot), (std::vector<std::string>{"<null>"}));
}

// The editor's comparison of a word's inflections with those of its copy after
// a selection button: the bilingual entry converts, the others never differ.
TEST_F(CtrlMots, CompareFlexionsOfTwoEditableWords)
{
    using Liste = rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions;
    // Builds a word in the given language whose inflections are exactly the type and text pairs
    // passed in. The form "Dupont" is the same throughout, so differences come from the
    // inflections.
    auto avec = [this](unsigned int langue, std::vector<std::pair<uint8_t, char16_t const *>> formes) {
        Mot mot = ctrl.NouveauMot(langue, U(u"Dupont"), ident);
        Liste liste;
        for (auto const &[type, texte] : formes)
            liste.Ajoute(rdico::InfoFormeFlechieDicoPerso(type, nbk::ChaineN(texte)));
        mot.MetsFormesFlechies(liste);
        return mot;
    };
    // Writes each inflection as its type, a colon and its form, so that "3:Dupont" checks both at
    // once.
    auto texte = [](Liste const &liste) {
        std::vector<std::string> v;
        for (rdico::InfoFormeFlechieDicoPerso const &f : liste)
            v.push_back(std::to_string(f.Type()) + ":" + to_string(f.Forme()));
        return v;
    };
    // Going from types 1 and 2 to 3 and 4 carries "Dupont" over to both. Going from 1 and 3 to 2
    // and 4 moves "cheval" from 1 to 2 and "jument" from 3 to 4. The last field is the list
    // expected as output.
    struct Cas {
        char const *nom;
        unsigned int langue;
        std::vector<std::pair<uint8_t, char16_t const *>> moi;
        std::vector<std::pair<uint8_t, char16_t const *>> lui;
        bool difference;
        std::vector<std::string> attendu;
    } const cas[] = {
        {"bilingual, masculine to feminine", 6, {{1, u"Dupont"}, {2, u"Dupont"}}, {{3, u""}, {4, u""}}, true,
         {"3:Dupont", "4:Dupont"}},
        {"bilingual, singular to plural", 6, {{1, u"cheval"}, {3, u"jument"}}, {{2, u""}, {4, u""}}, true,
         {"2:cheval", "4:jument"}},
        {"bilingual, the same four forms", 6, {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}},
         {{1, u"a"}, {2, u"a"}, {3, u"a"}, {4, u"a"}}, false, {"1:a", "2:a", "3:a", "4:a"}},
        {"French word", 2, {{1, u"avion"}, {2, u"avions"}}, {{1, u"avion"}}, false, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Mot const moi = avec(c.langue, c.moi);
        Mot const lui = avec(c.langue, c.lui);
        // Starts with an outdated inflection that must be gone afterwards. This matters for the
        // French row, where the expected list is empty although the inflections differ.
        Liste sortie{rdico::InfoFormeFlechieDicoPerso(9, nbk::ChaineN(u"vieux"))};
        // The result and the list are independent: with four identical forms there is no
        // difference, yet the list still receives the four forms.
        EXPECT_EQ(moi.CompareFlexions(lui, sortie), c.difference);
        EXPECT_EQ(texte(sortie), c.attendu);
    }
    // A word without entry on either side: false, the list emptied.
    struct SansEntree : Mot {
        // Deriving from Mot gives access to its default constructor, and with it a word that has
        // no entry.
        SansEntree() = default;
    } const vide;
    Mot const plein = avec(6, {{1, u"a"}});
    Liste sortie{rdico::InfoFormeFlechieDicoPerso(9, nbk::ChaineN(u"vieux"))};
    EXPECT_FALSE(plein.CompareFlexions(vide, sortie));
    EXPECT_TRUE(sortie.EstVide());
    // Filled again because the first call emptied it; otherwise the second check would prove
    // nothing.
    sortie.Ajoute(rdico::InfoFormeFlechieDicoPerso(9, nbk::ChaineN(u"vieux")));
    EXPECT_FALSE(vide.CompareFlexions(plein, sortie));
    EXPECT_TRUE(sortie.EstVide());
}

TEST_F(CtrlMots, EditableWordInADefinitionLanguage)
{
    Mot const stocke = Enregistre(u"avion");
    // The word number comes before the dictionary here, the reverse of DonneMotModifiable.
    Mot edite = ctrl.DonneMotModifiableAvecLangue(stocke.Identificateur(), ident, eLangue::Anglais);
    EXPECT_EQ(edite.IdentDicoPerso(), ident);
    EXPECT_EQ(edite.LangueDefinition(), eLangue::Anglais);
    // The stored entry's language number, not that of the definition language.
    EXPECT_EQ(edite.Langue(), 2u);
    EXPECT_EQ(edite.Identificateur(), stocke.Identificateur());
    EXPECT_FALSE(edite.EstNouveau());
    // A copy: editing it leaves the dictionary alone until it is saved.
    edite.MetsForme(U(u"avions"), false, true);
    EXPECT_EQ(U8(ctrl.DonneMot(ident, stocke.Identificateur()).Forme()), "avion");
    UniChaine message;
    // The language given when the word was fetched does not prevent the save, which replaces the
    // entry under the same number.
    EXPECT_TRUE(ctrl.EnregistreMotModifiable(edite, &message)) << U8(message);
    EXPECT_EQ(U8(ctrl.DonneMot(ident, stocke.Identificateur()).Forme()), "avions");

    // A closed dictionary, or a word it does not hold: a word of no
    // dictionary that cannot be saved.
    struct Cas {
        char const *quoi;
        nbk::ChaineN dico;
        unsigned int mot;
    };
    for (Cas const &c : {Cas{"closed", nbk::ChaineN(u"00000000-0000-4000-8000-000000000000"), stocke.Identificateur()},
                         Cas{"no such word", ident, 424242u}, Cas{"no identifier", nbk::ChaineN(), 1u}}) {
        SCOPED_TRACE(c.quoi);
        Mot const orphelin = ctrl.DonneMotModifiableAvecLangue(c.mot, c.dico, eLangue::Francais);
        EXPECT_TRUE(orphelin.IdentDicoPerso().EstVide());
        // Zero here, whereas DonneMotModifiable gives language 1 for a word it cannot find; the
        // definition language is invalid as well.
        EXPECT_EQ(orphelin.Langue(), 0u);
        EXPECT_EQ(orphelin.LangueDefinition(), eLangue::Invalide);
        EXPECT_FALSE(ctrl.EnregistreMotModifiable(orphelin, &message));
    }
}

TEST_F(CtrlMots, AttributesAndWordResultOfAWord)
{
    Mot const stocke = Enregistre(u"avion");
    rdico::ListeAttributsDicoPerso const attributs = ctrl.AttributsPourMot(stocke);
    EXPECT_FALSE(attributs.PreteListe().EstVide());
    // Compared through the generated documentation with the attributes of language 2 and category
    // 1, the very numbers Nom gives to the stored word.
    EXPECT_EQ(U8(attributs.GenereDocumentation()),
              U8(rdico::StructuresDicosPerso::Partage().AttributsPourCateg(2, 1).GenereDocumentation()));
    Mot orphelin = ctrl.NouveauMot(2, U(u"avion"), nbk::ChaineN(u"ferme"));
    // A word without a dictionary gets an empty list, even though it was asked for in language 2
    // like the stored one.
    EXPECT_TRUE(ctrl.AttributsPourMot(orphelin).PreteListe().EstVide());
    // No lexical interface of the engine here: no word result, no crash.
    EXPECT_EQ(ctrl.DonneMotResultatPourMot(stocke), nullptr);
    // The identifier overload must also give null for a word number of zero and for an empty
    // dictionary identifier.
    EXPECT_EQ(ctrl.DonneMotResultatPourMot(0, ident), nullptr);
    EXPECT_EQ(ctrl.DonneMotResultatPourMot(stocke.Identificateur(), nbk::ChaineN()), nullptr);
}

// The msgid and msgstr of each entry of a catalogue without a context.
std::map<std::string, std::string> EntreesSansContexte(std::string const &chemin)
{
    std::ifstream f(chemin);
    std::map<std::string, std::string> r;
    std::string ligne, id;
    bool avecContexte = false;
    // The second argument is the index of the opening quote. For msgid "Oui" the line has 11
    // characters and the quote is at 6, so 11 - 6 - 2 = 3 characters are taken from index 7.
    auto texte = [](std::string const &l, std::size_t debut) { return l.substr(debut + 1, l.size() - debut - 2); };
    while (std::getline(f, ligne)) {
        if (ligne.rfind("msgctxt ", 0) == 0)
            avecContexte = true;
        else if (ligne.rfind("msgid ", 0) == 0)
            id = texte(ligne, 6);
        else if (ligne.rfind("msgstr ", 0) == 0) {
            if (!avecContexte)
                r[id] = texte(ligne, 7);
            // A context applies to one entry, so the flag is cleared at its msgstr whether or not
            // the entry was kept.
            avecContexte = false;
        }
    }
    return r;
}

// The editor's labels are texts of the engine's catalogue, translated in each
// product catalogue, with the non-breaking space before a colon the French
// typography needs.
TEST(CtrlDicoPersoLibelles, EditorLabelsAreInEveryCatalogue)
{
    std::vector<ChaineLocalisable> const libelles = {
        CtrlDicoPerso::DonneLibelleDefinition(),       CtrlDicoPerso::DonneLibelleFlexions(),
        CtrlDicoPerso::DonneLibelleSousSection(),      CtrlDicoPerso::DonneLibelleTraductions(),
        CtrlDicoPerso::DonneExplicationControleCateg(), CtrlDicoPerso::DonneExplicationControleLangue()};
    std::string const source = QUORVEL_SOURCE_DIR;
    for (char const *langue : {"Fr", "En", "En_CA"}) {
        SCOPED_TRACE(langue);
        auto const entrees = EntreesSansContexte(source + "/libparlance/entry/po/Libparlance_" + langue + ".po");
        // Stops here when the file was missing or hardly parsed, rather than reporting each label
        // as untranslated.
        ASSERT_GT(entrees.size(), 10u);
        for (ChaineLocalisable const &l : libelles) {
            std::string const texte(l.Chaine());
            EXPECT_EQ(l.Domaine(), "Ling");
            // The map leaves out entries with a context, so a label that had one could not be
            // looked up in it.
            EXPECT_TRUE(l.Contexte().empty());
            auto const trouve = entrees.find(texte);
            // An ASSERT, because the iterator is dereferenced on the next line.
            ASSERT_NE(trouve, entrees.end()) << texte;
            EXPECT_FALSE(trouve->second.empty()) << texte;
            std::size_t const deuxPoints = texte.find(':');
            if (deuxPoints != std::string::npos) {
                // The non-breaking space takes two bytes in UTF-8, hence the two bytes before the
                // colon: with a colon at index 5, bytes 3 and 4 are compared. The first colon of a
                // label is the one checked.
                EXPECT_EQ(texte.substr(deuxPoints - 2, 2), "\u00A0") << texte;
            }
        }
    }
}

} // namespace
