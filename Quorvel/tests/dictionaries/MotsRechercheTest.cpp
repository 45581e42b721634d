// The records of search as you type on the staged modules: flags by format
// mask, the summaries and the messages that stand for a missing one, records
// built from the engine's own proposals, and the labels of the search menus
// by operator and language, in French and from the English catalogues.

#include <list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
using M = Dictionnaire::MotResultat;

// A word of no dictionary with a chosen format mask, category and origin.
class MotMasque : public fixture::MotResultatNeutre {
public:
    MotMasque(uint32_t masque, char16_t const *categ = u"", bool perso = false)
        : masque(masque), categ(categ), perso(perso)
    {
    }
    // The same text for every instance, so that differences between records come from the mask,
    // the category or the origin.
    UniChaine ChaineMot() const override { return UniChaine(u"xyzw"); }
    UniChaine const &ChaineCateg() const override { return categ; }
    uint32_t MasqueFormat() const override { return masque; }
    bool VientDeDicoPerso() const override { return perso; }
    // The copy keeps the chosen mask, category and origin, which a neutral word would not have.
    InterfaceRovavo_MotResultat *Clone() const override { return new MotMasque(*this); }

private:
    uint32_t masque;
    // Kept as a member because ChaineCateg returns a reference, which a string built during the
    // call could not back.
    UniChaine categ;
    bool perso;
};

// Makes a new interface over the shared engine context, owned by the caller, so each test works
// with its own instance.
std::unique_ptr<InterfaceRovavo> Interface()
{
    return std::unique_ptr<InterfaceRovavo>(InterfaceRovavo::CreeInstance(*MoteurCorrecteur::Contexte()));
}

std::string U8(UniChaine const &texte)
{
    // The copy into the string happens while the temporary returned by DonneUTF8 is still alive.
    return std::string(texte.DonneUTF8().get());
}

} // namespace

TEST(MotsRecherche, LesDrapeauxSuiventLeMasqueEtLOrigine)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavo> interface = Interface();
    struct Cas {
        char const *nom;
        uint32_t masque;
        bool perso;
        // The complete flag word, compared for equality, so a flag raised in excess fails as
        // surely as a missing one.
        uint32_t attendus;
    } const cas[] = {
        {"aucun", 0, false, 0},
        {"masque_0x10_seul", 0x10, false, M::kDrapeauRouge},
        {"inconnu", 0x4, false, M::kDrapeauRouge},
        {"inconnu_et_0x10", 0x14, false, M::kDrapeauRouge},
        {"bit_0x1", 0x1, false, M::kDrapeauMasque1},
        {"bit_0x2", 0x2, false, M::kDrapeauMasque2},
        {"vert", 0x100, false, M::kDrapeauVert},
        {"multimot", 0x200, false, M::kDrapeauSansComplement},
        {"sans_effet_0x400", 0x400, false, 0},
        {"perso", 0, true, M::kDrapeauBleu},
        {"tout", 0x317, true, 0x5F},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The word is allocated here and never deleted by the test, because the record takes it
        // over. Of the two booleans, the first selects the engine's own texts and the second asks
        // for the summary.
        std::unique_ptr<M> r(CreeMotResultatDictionnaire(*interface, new MotMasque(c.masque, u"n.", c.perso), false,
                                                         false, eLangue::Francais));
        // In the last case 0x317 is 0x200 + 0x100 + 0x10 + 0x4 + 0x2 + 0x1, with the personal
        // origin added. Bits 0x10 and 0x4 both raise the red flag, so the result 0x5F has six bits
        // set, one for each flag named in the table.
        EXPECT_EQ(r->drapeaux, c.attendus);
        // Only bit 0x4 makes a word unknown. Mask 0x10 alone raises the same red flag but leaves
        // the word known, so the flag cannot stand in for this question.
        EXPECT_EQ(r->EstMotInconnu(), (c.masque & 0x4) != 0);
        EXPECT_TRUE(r->resume.EstVide()) << "no summary was asked for";
    }
    // A null word gives an empty record rather than a crash.
    std::unique_ptr<M> vide(CreeMotResultatDictionnaire(*interface, nullptr, true, true, eLangue::Francais));
    EXPECT_FALSE(vide->motResultat);
    // -1 stands for no category; a word found in the dictionaries gives 0 or more, as the
    // proposals test checks.
    EXPECT_EQ(vide->DonneCategorie(), -1);
    EXPECT_FALSE(vide->EstMotInconnu());
}

TEST(MotsRecherche, UnResumeManquantDonneLeMessageDeSaCategorie)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavo> interface = Interface();
    // The table expects messages for both languages, so the test stops at once if the engine's
    // preferences leave one of them inactive.
    ASSERT_TRUE(interface->DonnePrefs().LangueEstActive(eLangue::Francais));
    ASSERT_TRUE(interface->DonnePrefs().LangueEstActive(eLangue::Anglais));
    struct Cas {
        char const *nom;
        char16_t const *categ;
        // The mask matters along with the category. With an empty category, 0x4 gives the
        // no-result message, while 0x404 gives none because of the added 0x400.
        uint32_t masque;
        eLangue langue;
        char const *attendu;
    } const cas[] = {
        {"sans_categorie_fr", u"", 0x4, eLangue::Francais, "Aucun résultat exact en français"},
        {"sans_categorie_en", u"", 0x4, eLangue::Anglais, "Aucun résultat exact en anglais"},
        {"sans_categorie_autre_langue", u"", 0x4, eLangue::Invalide, ""},
        {"multimot_fr", u"multimot", 0x200, eLangue::Francais, "Recherche multimot en français"},
        {"multimot_en", u"multimot", 0x200, eLangue::Anglais, "Recherche multimot en anglais"},
        {"variables_fr", u"variables", 0, eLangue::Francais, "Recherche par variables en français"},
        {"variables_en", u"variables", 0, eLangue::Anglais, "Recherche par variables en anglais"},
        {"autre_categorie", u"n.", 0, eLangue::Francais, ""},
        {"masque_0x400_sans_message", u"", 0x404, eLangue::Francais, ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<M> r(
            CreeMotResultatDictionnaire(*interface, new MotMasque(c.masque, c.categ), false, true, c.langue));
        EXPECT_EQ(U8(r->resume), c.attendu);
        // The category is kept as the word gave it, even when it is a keyword such as "multimot"
        // that served to choose the message.
        EXPECT_EQ(U8(r->categorieCourte), U8(UniChaine(c.categ)));
    }
}

TEST(MotsRecherche, LesPropositionsDuMoteurDeviennentDesEnregistrementsComplets)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavo> interface = Interface();
    struct Cas {
        char const *nom;
        char16_t const *tape;
        eLangue langue;
        char16_t const *mot;
        // The letter count expected for the whole proposed word, not for the typed beginning:
        // "maiso" has 5 letters, "maison" 6.
        uint64_t lettres;
    } const cas[] = {
        {"maison", u"maiso", eLangue::Francais, u"maison", 6},
        {"house", u"hous", eLangue::Anglais, u"house", 5},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine const tape(c.tape);
        // The options are derived from the operator, the language and the typed text, so the same
        // text must go to DonnePropositions with them.
        InterfaceRovavo::OptionProposition const options =
            InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, c.langue, tape);
        // The engine fills the list with bare pointers. The loop below hands each one to a record,
        // which then owns it.
        std::list<InterfaceRovavo_MotResultat *> liste;
        interface->DonnePropositions(tape, options, liste, nullptr);
        // With an empty list the loop would check nothing, so this stops the test with the real
        // cause.
        ASSERT_FALSE(liste.empty());
        bool trouve = false;
        for (InterfaceRovavo_MotResultat *mot : liste) {
            std::unique_ptr<M> r(CreeMotResultatDictionnaire(*interface, mot, false, true, c.langue));
            ASSERT_EQ(r->motResultat.get(), mot) << "the record owns the engine word";
            EXPECT_EQ(U8(r->texte), U8(mot->ChaineMot()));
            EXPECT_EQ(r->nombreLettres, mot->NombreDeLettres(true));
            EXPECT_EQ(r->noInsertion, mot->NoInsertion());
            // The engine may propose other words too. The checks above hold for every proposal,
            // those below only for the expected one, and the record frees the skipped word on the
            // way out.
            if (r->texte != UniChaine(c.mot))
                continue;
            trouve = true;
            EXPECT_FALSE(r->EstMotInconnu());
            EXPECT_EQ(r->nombreLettres, c.lettres);
            EXPECT_EQ(U8(r->formeCanonique), U8(UniChaine(c.mot)));
            EXPECT_FALSE(r->categorieCourte.EstVide());
            EXPECT_FALSE(r->categorieLongue.EstVide());
            EXPECT_GE(r->DonneCategorie(), 0);
            // Only the red bit is looked at; the word may carry other flags without failing.
            EXPECT_EQ(r->drapeaux & M::kDrapeauRouge, 0u);
            // The engine-texts form agrees on the word and its categories.
            std::unique_ptr<M> moteur(CreeMotResultatDictionnaire(*interface, mot->Clone(), true, false, c.langue));
            // This second record was given a clone because r already owns mot, and two owners
            // would delete the same word twice.
            EXPECT_EQ(U8(moteur->texte), U8(r->texte));
            EXPECT_EQ(U8(moteur->categorieCourte), U8(r->categorieCourte));
            EXPECT_EQ(U8(moteur->categorieLongue), U8(r->categorieLongue));
        }
        EXPECT_TRUE(trouve) << "the typed beginning proposes its word";
    }
}

// A proposed word's note is the summary the works list shows for it: the
// definitions' where the language has them, else the first other work's.
TEST(MotsRecherche, LaNoteDUnMotEstUnResumeDeSesOuvrages)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::unique_ptr<InterfaceRovavo> interface = Interface();
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *nom; // the noun after the summary's count
    } const cas[] = {
        // English has definitions; French has none, its thesaurus comes next.
        {u"house", eLangue::Anglais, "definitions"},
        {u"maison", eLangue::Francais, "synonymes"},
        {u"vert", eLangue::Francais, "synonymes"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(U8(UniChaine(c.mot)));
        // The whole word is typed here, not a beginning, so the record can be picked by comparing
        // its text with this one.
        UniChaine const texte(c.mot);
        InterfaceRovavo::OptionProposition const options =
            InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, c.langue, texte);
        std::list<InterfaceRovavo_MotResultat *> liste;
        interface->DonnePropositions(texte, options, liste, nullptr);
        // Declared outside the loop so that the chosen record, and the word it owns, outlive the
        // iteration that found it.
        std::unique_ptr<M> trouve;
        for (InterfaceRovavo_MotResultat *mot : liste) {
            std::unique_ptr<M> r(CreeMotResultatDictionnaire(*interface, mot, false, true, c.langue));
            // Keeps the first proposal with the same text and a word number above 0. A proposal
            // with the right text but no such number is passed over, and records not kept are
            // destroyed with their words at the end of their turn.
            if (!trouve && r->texte == texte && r->motResultat->NoMot() > 0)
                trouve = std::move(r);
        }
        ASSERT_NE(trouve, nullptr);
        std::string const note = U8(trouve->resume);
        // Entities decoded: "<b>12</b>\u00a0synonymes".
        EXPECT_NE(note.find(std::string("\u00a0") + c.nom), std::string::npos) << note;
        // An ampersand left in the note would mean an entity was not decoded. The bold tags, on
        // the other hand, are expected to stay.
        EXPECT_EQ(note.find('&'), std::string::npos) << note;
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // note begins with the tag. One that has it further on gives npos.
        EXPECT_EQ(note.rfind("<b>", 0), 0u) << note;
    }
}

TEST(MotsRecherche, LesLibellesSuiventLOperateurEtLaLangue)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    ContextePerso const &contexte = *MoteurCorrecteur::Contexte();
    DLocale const fr(DLocale::kFrancaisCanada);
    DLocale const us(DLocale::kAnglaisEtatsUnis);
    // Both English locales are expected to give the same titles, so the table needs one English
    // column.
    DLocale const ca(DLocale::kAnglaisCanada);
    struct Titre {
        char const *nom;
        // A plain int, so the table can also pass values that have no title, such as -1 and 10,
        // which must give an empty text.
        int operateur;
        // The language counts for operator 0, whose title names it and is empty for Invalide. The
        // titles of the starts, contains and ends operators appear without any valid language.
        eLangue langue;
        char const *francais;
        char const *anglais;
    } const titres[] = {
        {"suggestions_fr", 0, eLangue::Francais, "Suggestions (français)", "Suggestions (French)"},
        {"suggestions_en", 0, eLangue::Anglais, "Suggestions (anglais)", "Suggestions (English)"},
        {"suggestions_sans_langue", 0, eLangue::Invalide, "", ""},
        {"commence", 1, eLangue::Invalide, "Mot commence par", "Word starts with"},
        {"commence_exclusif", 3, eLangue::Francais, "Mot commence par", "Word starts with"},
        {"contient", 4, eLangue::Invalide, "Mot contient", "Word contains"},
        {"contient_exclusif", 6, eLangue::Invalide, "Mot contient", "Word contains"},
        {"termine", 7, eLangue::Invalide, "Mot se termine par", "Word ends with"},
        {"termine_exclusif", 9, eLangue::Invalide, "Mot se termine par", "Word ends with"},
        {"ne_commence_pas", 2, eLangue::Francais, "", ""},
        {"anagrammes", 10, eLangue::Francais, "", ""},
        {"negatif", -1, eLangue::Francais, "", ""},
    };
    for (Titre const &c : titres) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(U8(DonneTitreGroupeRecherche(contexte, c.operateur, c.langue, fr)), c.francais);
        EXPECT_EQ(U8(DonneTitreGroupeRecherche(contexte, c.operateur, c.langue, us)), c.anglais);
        EXPECT_EQ(U8(DonneTitreGroupeRecherche(contexte, c.operateur, c.langue, ca)), c.anglais);
    }
    // One shape for both tables below. The value itself serves as the trace, so no case name is
    // needed.
    struct Libelle {
        int valeur;
        char const *francais;
        char const *anglais;
    };
    Libelle const sortes[] = {
        {0, "Complètes", "Complete"},
        {1, "Partielles", "Partial"},
        {2, "Avec lettres ajoutées", "With added letters"},
        {3, "Avec ajouts et retraits", "With additions and removals"},
        {4, "Avec substitutions", "With substitutions"},
        {5, "", ""},
        {-1, "", ""},
    };
    for (Libelle const &c : sortes) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(U8(DonneLibelleSousRecherche(c.valeur, fr)), c.francais);
        EXPECT_EQ(U8(DonneLibelleSousRecherche(c.valeur, ca)), c.anglais);
    }
    // Unlike the group titles, these labels tell the exclusive operators apart: 1 and 3 share a
    // title above but have different labels here. Value 10 has a label although it has no group
    // title.
    Libelle const modes[] = {
        {0, "Recherche", "Search"},
        {1, "Commence par", "Starts with"},
        {2, "", ""},
        {3, "Commence par (exclusif)", "Starts with (exclusive)"},
        {4, "Mot contient", "Word contains"},
        {5, "", ""},
        {6, "Contient (exclusif)", "Contains (exclusive)"},
        {7, "Se termine par", "Ends with"},
        {9, "Se termine par (exclusif)", "Ends with (exclusive)"},
        {10, "Anagrammes", "Anagrams"},
        {11, "", ""},
    };
    // The gaps at 2 and 5 and the value 11 past the end must give an empty label in both
    // languages, not a neighbour's.
    for (Libelle const &c : modes) {
        SCOPED_TRACE(c.valeur);
        EXPECT_EQ(U8(DonneLibelleModeRecherche(c.valeur, fr)), c.francais);
        EXPECT_EQ(U8(DonneLibelleModeRecherche(c.valeur, us)), c.anglais);
    }
}
