// The requests of the dictionaries window on the staged modules: the eight
// fields of the text form both ways, damaged and hostile text forms, the
// precedence of the main thing a request holds, copies and the transient
// flag, validity, equivalence, display texts and tags; and the states of the
// search work and of the unknown-word page that requests carry.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Copies the UTF-8 bytes into a std::string before the temporary that DonneUTF8 returns is
// destroyed. The copy ends at the first NUL, so a comparison through this helper sees nothing
// after one.
std::string U8(UniChaine const &texte)
{
    return std::string(texte.DonneUTF8().get());
}

// The encoding is named explicitly, so the bytes are read as UTF-8 whatever the default is. The
// damaged-input tests rely on this to pass in byte sequences that are not valid UTF-8.
UniChaine Texte(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// Dereferences the context without a null test, so a test that calls this first asserts that
// CodeDemarrage() is kChargementReussi.
ContextePerso &Perso()
{
    return *MoteurCorrecteur::Contexte();
}

// Looks up the best entry for a word in one language, passed as a mask with the single bit 1 <<
// langue set. The caller owns the result, which is used after the local lookup object has been
// destroyed. It can be null, so callers assert on it before dereferencing.
std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavo> const interface(InterfaceRovavo::CreeInstance(Perso()));
    return std::unique_ptr<InterfaceRovavo_MotResultat>(
        interface->DonneMeilleurMotResultat(UniChaine(texte), 1u << static_cast<unsigned>(langue)));
}

// Deleter that lets unique_ptr hold a state: it ends the state's life through its own Libere()
// instead of delete. A state made with new or by CreeEtatDepuisXml is held this way in these
// tests.
struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};

// A search state for a query on the written form.
std::unique_ptr<EtatRecherche, Libere> EtatRechercheMot(char16_t const *motif)
{
    std::unique_ptr<EtatRecherche, Libere> etat(new EtatRecherche);
    auto critere = std::make_shared<CritereGroupeRechercheAvancee>();
    // The pattern goes in with the kCorrespond operator, so callers can pass wildcards such as
    // "ma*on" or "*tion".
    critere->ConvertisEnRequeteMotAvecChaineEtOperateur(UniChaine(motif), rechercheavancee::kCorrespond,
                                                        eLangue::Francais);
    etat->MetsCritere(critere);
    etat->OptionRecherche.Langue = eLangue::Francais;
    etat->OptionsAffichage[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"1");
    etat->OptionsRequete[UniChaine(u"BitsLanguesActives")] = 2;
    // 2^40 is 1099511627776, which needs more than 32 bits: a table that narrowed its values on
    // the way to or from XML would bring back 0. The cast comes before the shift because shifting
    // a plain int by 40 is undefined.
    etat->OptionsRequete[UniChaine(u"MaxResultats")] = uint64_t(1) << 40;
    return etat;
}

} // namespace

TEST(RequetesBibliotheque, LaFormeTexteALesHuitChampsDansLesDeuxSens)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    RequeteBibliotheque const chat(UniChaine(u"chat"), eLangue::Francais);
    // The fields in order: search text, fragment, query, near-words value, work type code, state
    // XML, search-state flag, language. Here the text is "chat", the language is written as 1 and
    // the rest is empty or 0.
    EXPECT_EQ(U8(chat.SerialiseDansChaine()), "chat|||0|0||0|1");
    RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(chat.SerialiseDansChaine());
    EXPECT_EQ(U8(relue.TexteRecherche), "chat");
    EXPECT_EQ(relue.Langue, eLangue::Francais);
    EXPECT_TRUE(relue.EstEquivalente(Perso(), chat));
    EXPECT_TRUE(relue.EstValide(Perso()));

    // Separators and backslashes inside the fields survive.
    for (char const *texte : {"a|b", "a\\b", "\\", "|", "a\\|b", "\\\\|"}) {
        SCOPED_TRACE(texte);
        // None of these texts holds a wildcard, so each stays in TexteRecherche; with one, the
        // constructor would build a query and leave the text empty. "a\\|b" is the telling case:
        // its backslash and its separator must be escaped separately, or the reader would take the
        // pair for one escaped separator.
        RequeteBibliotheque requete(Texte(texte), eLangue::Anglais, 1);
        // Puts the same awkward text in a second field, so a wrong split would shift everything
        // after it, language included. The XML is compared as plain text here and never restored
        // as a state.
        requete.EtatXml = Texte(std::string("<x>") + texte + "</x>");
        RequeteBibliotheque const lue = RequeteBibliotheque::DeserialiseDeChaine(requete.SerialiseDansChaine());
        EXPECT_EQ(U8(lue.TexteRecherche), texte);
        EXPECT_EQ(U8(lue.EtatXml), U8(requete.EtatXml));
        EXPECT_EQ(lue.MotsProches, 1);
        EXPECT_EQ(lue.Langue, eLangue::Anglais);
    }

    // Five fields: only the first non-empty of the three main ones is taken.
    RequeteBibliotheque const cinq = RequeteBibliotheque::DeserialiseDeChaine(UniChaine(u"a|b|c|1|17"));
    EXPECT_EQ(U8(cinq.TexteRecherche), "a");
    EXPECT_TRUE(cinq.FragmentEncoday.EstVide());
    EXPECT_FALSE(cinq.Critere);
    EXPECT_EQ(cinq.MotsProches, 1);
    EXPECT_EQ(cinq.TypeOuvrage, 17);
    // Five parts are enough for a request. The three missing ones take their defaults: no state,
    // no search flag, invalid language.
    EXPECT_TRUE(cinq.EtatXml.EstVide());
    EXPECT_FALSE(cinq.EstEtatRecherche);
    EXPECT_EQ(cinq.Langue, eLangue::Invalide);

    // The work type goes through its stable code: the search work is code 22.
    RequeteBibliotheque travail(UniChaine(u"x"), eLangue::Francais);
    travail.MetsTypeOuvrage(QorvDefs::kDicoRechercheAvancee);
    EXPECT_EQ(U8(travail.SerialiseDansChaine()), "x|||0|22||0|1");
    // The value in memory and the code in the text differ for this work: 16 is written as 22 and
    // read back as 16. Storing the raw value would break texts already saved.
    EXPECT_EQ(RequeteBibliotheque::DeserialiseDeChaine(travail.SerialiseDansChaine()).TypeOuvrage, 16);
}

TEST(RequetesBibliotheque, UnTexteAbimeDonneLaRequeteParDefautOuSansLaPartieAbimee)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // Two hundred opening tags with no closing one, for a state that must be refused without
    // exhausting the stack.
    std::string profond;
    for (int i = 0; i < 200; ++i)
        profond += "<a>";
    std::string cent;
    for (int i = 0; i < 100000; ++i)
        cent += "x|";
    std::string echappes;
    // Puts a backslash before each ASCII character from 1 to 126, the separator and the backslash
    // among them. Every separator in this run is escaped, so it stays one field, and the seven
    // bare ones added in the table make eight fields.
    for (char c = 1; c < 127; ++c)
        echappes += std::string("\\") + c;
    // Parts are counted after escapes are taken into account: a\|b\|c\|d\|e shows four separators
    // but is a single part, so it gives the default request just as the empty text does. From five
    // parts on, a request is read and damage costs at most the damaged fields.
    struct Cas {
        char const *nom;
        UniChaine texte;
        bool defaut; // fewer than five parts
    } const cas[] = {
        {"vide", UniChaine(), true},
        {"quatre_parties", UniChaine(u"a|b|c|d"), true},
        {"separateurs_echappes", UniChaine(u"a\\|b\\|c\\|d\\|e"), true},
        {"cent_mille_parties", Texte(cent), false},
        {"barre_oblique_finale", UniChaine(u"a|b|c|1|17\\"), false},
        {"echappements_de_tout", Texte(echappes + "|||||||"), false},
        {"utf8_invalide", Texte("\xff\xfe|\xc3|\xe2\x82|1|2|\xed\xa0\x80|1|1"), false},
        {"etat_trop_profond", Texte("|||0|0|" + profond + "|0|1"), false},
        {"etat_entite", Texte("|||0|0|<!DOCTYPE a [<!ENTITY b \"c\">]><a>&b;&b;</a>|0|1"), false},
        {"critere_abime", UniChaine(u"||Groupe|9|\\|\\\\|x|0|0|0|1"), false},
        {"nombres_enormes", UniChaine(u"t||| 99999999999999999999|-7||2|-5"), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, where a declaration would be lost to the checks below.
        RequeteBibliotheque lue;
        ASSERT_NO_THROW(lue = RequeteBibliotheque::DeserialiseDeChaine(c.texte));
        if (c.defaut) {
            EXPECT_FALSE(lue.EstValide(Perso()));
            // The default request still writes all eight fields. It differs from an empty French
            // one in the last field, 0 for the invalid language instead of 1.
            EXPECT_EQ(U8(lue.SerialiseDansChaine()), "|||0|0||0|0");
        }
        // Every reader of the request copes with what was read.
        EXPECT_NO_THROW({
            (void)lue.EstValide(Perso());
            (void)lue.DonneTexteAffichableComplet(Perso());
            (void)lue.DonneEtiquetteSorte(Perso());
            (void)lue.DonneTexteMot(Perso());
            (void)lue.DonneLangue(Perso());
            (void)lue.DonneFormeLongueCritere(Perso());
            RequeteBibliotheque copie = lue;
            copie.AjusteMotsProches(Perso());
        });
        // What was read is written back as the same request.
        RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(lue.SerialiseDansChaine());
        // Compares two written forms, not the written form with the input, since writing
        // normalises: five parts come back as eight. This also needs lue unchanged, which is why
        // AjusteMotsProches, which can modify its request, ran on a copy.
        EXPECT_EQ(U8(relue.SerialiseDansChaine()), U8(lue.SerialiseDansChaine()));
    }
    // A state that nests too deep is not restored.
    RequeteBibliotheque profonde;
    // Sets the state directly, without going through the text form, so the refusal tested is that
    // of RestaureEtat. The language and display text, which would come from the state, then fall
    // back to invalid and empty.
    profonde.EtatXml = Texte(profond);
    EtatAbstrait etat;
    EXPECT_FALSE(profonde.RestaureEtat(Perso(), etat));
    EXPECT_EQ(profonde.DonneLangue(Perso()), eLangue::Invalide);
    EXPECT_TRUE(profonde.DonneTexteAffichable(Perso()).EstVide());
}

TEST(RequetesBibliotheque, LesJokersDonnentUneRequeteNommeeParSaFormeAbregee)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // The "?" makes the constructor build a query from the text. TexteRecherche stays empty, so
    // code that wants the typed pattern must go through Critere or the display text.
    RequeteBibliotheque const jokers(UniChaine(u"mais?n"), eLangue::Francais);
    EXPECT_TRUE(jokers.TexteRecherche.EstVide());
    ASSERT_TRUE(jokers.Critere);
    EXPECT_TRUE(jokers.EstRechercheAvancee());
    EXPECT_TRUE(jokers.EstValide(Perso()));
    UniChaine const nom = jokers.DonneTexteAffichable(Perso());
    EXPECT_NE(U8(nom).find("mais?n"), std::string::npos) << U8(nom);
    EXPECT_EQ(U8(jokers.DonneEtiquetteSorte(Perso())), "(critères)");
    EXPECT_FALSE(jokers.DonneFormeLongueCritere(Perso()).EstVide());
    // The query goes through the text form and comes back equal.
    RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(jokers.SerialiseDansChaine());
    ASSERT_TRUE(relue.Critere);
    // Compares the queries by value; the pointers differ, since reading the text builds a new
    // query object.
    EXPECT_TRUE(*relue.Critere == *jokers.Critere);
    EXPECT_TRUE(relue.EstEquivalente(Perso(), jokers));
    // The same query in another language asks for something else.
    EXPECT_FALSE(RequeteBibliotheque(jokers.Critere, eLangue::Anglais).EstEquivalente(Perso(), relue));
    EXPECT_FALSE(relue.EstEquivalente(Perso(), RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais)));
    // A copy holds its own query.
    RequeteBibliotheque const copie = jokers;
    // The copy is deep, so changing the query of one request cannot alter the other.
    EXPECT_NE(copie.Critere.get(), jokers.Critere.get());
    EXPECT_TRUE(*copie.Critere == *jokers.Critere);
}

TEST(RequetesBibliotheque, LOptionSupplementaireNeSeCopiePasNiNeSEcrit)
{
    RequeteBibliotheque const source(UniChaine(u"chat"), eLangue::Francais, 0, true);
    EXPECT_TRUE(source.OptionSupplementaire);
    // Copy construction resets the flag to false even though the source has it set.
    RequeteBibliotheque const copie = source;
    EXPECT_FALSE(copie.OptionSupplementaire);
    RequeteBibliotheque cible(UniChaine(u"chien"), eLangue::Anglais, 0, true);
    // The assigned request has the flag off and the target has it on, so the true found afterwards
    // can come from nowhere but the target.
    cible = RequeteBibliotheque(UniChaine(u"loup"), eLangue::Francais);
    EXPECT_TRUE(cible.OptionSupplementaire) << "an assignment keeps the target's flag";
    EXPECT_EQ(U8(cible.TexteRecherche), "loup");
    // The same text as for a request without the flag, so it cannot come back from a saved
    // request.
    EXPECT_EQ(U8(source.SerialiseDansChaine()), "chat|||0|0||0|1");
}

TEST(RequetesBibliotheque, EquivalenceEtTextesDesRequetesDeMotsReels)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    RequeteBibliotheque const simple(UniChaine(u"maison"), eLangue::Francais);
    RequeteBibliotheque const proches(UniChaine(u"maison"), eLangue::Francais, 1);
    // The near-words value is part of what is asked, so it separates two requests for the same
    // word, while the language alone does not.
    EXPECT_FALSE(simple.EstEquivalente(Perso(), proches));
    EXPECT_TRUE(simple.EstEquivalente(Perso(), RequeteBibliotheque(UniChaine(u"maison"), eLangue::Anglais)));
    EXPECT_EQ(U8(proches.DonneTexteAffichableComplet(Perso())), "mots proches de « maison »");
    EXPECT_EQ(U8(proches.DonneEtiquetteSorte(Perso())), "(mots proches)");
    EXPECT_EQ(U8(simple.DonneTexteMot(Perso())), "maison");

    // A word's entry: named by its word and tagged by its category.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais);
    ASSERT_TRUE(maison);
    RequeteBibliotheque const entree(*maison);
    ASSERT_FALSE(entree.FragmentEncoday.EstVide());
    EXPECT_TRUE(entree.EstValide(Perso()));
    EXPECT_EQ(U8(entree.DonneTexteAffichable(Perso())), "maison");
    EXPECT_EQ(U8(entree.DonneTexteMot(Perso())), "maison");
    EXPECT_EQ(U8(entree.DonneEtiquetteSorte(Perso())), U8(maison->ChaineCateg()));
    // Comparing the shared pointers, not the words, proves that the second call returns the stored
    // object instead of searching again.
    std::shared_ptr<InterfaceRovavo_MotResultat> const trouve = entree.DonneMotResultat(Perso());
    ASSERT_TRUE(trouve);
    EXPECT_EQ(entree.DonneMotResultat(Perso()), trouve) << "found once and kept";
    RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(entree.SerialiseDansChaine());
    EXPECT_TRUE(relue.EstEquivalente(Perso(), entree));
    std::unique_ptr<InterfaceRovavo_MotResultat> const house = Mot(u"house", eLangue::Anglais);
    ASSERT_TRUE(house);
    EXPECT_FALSE(RequeteBibliotheque(*house).EstEquivalente(Perso(), entree));

    // An unknown fragment: no word, no texts.
    RequeteBibliotheque const inconnu = RequeteBibliotheque::PourFragment(UniChaine(u"FR|nimporte|quoi"));
    EXPECT_FALSE(inconnu.DonneMotResultat(Perso()));
    EXPECT_TRUE(inconnu.DonneTexteAffichable(Perso()).EstVide());
    EXPECT_TRUE(inconnu.DonneEtiquetteSorte(Perso()).EstVide());
    // Equivalence is not reflexive: a fragment that leads to no word matches nothing, not even
    // itself. Code that looks for a request in a list cannot count on finding such a one.
    EXPECT_FALSE(inconnu.EstEquivalente(Perso(), inconnu));

    // The state of a word: the request names the state's text and its word.
    EtatDefinitionsLocutions etat;
    etat.TypeDictionnaire = QorvDefs::kDicoDefinitions;
    etat.FragmentEncoday = maison->DonneFragmentEncoday(false);
    etat.ChaineCourante = UniChaine(u"maison");
    etat.ChaineMot = UniChaine(u"maison");
    etat.OptionRecherche.Langue = eLangue::Francais;
    // "autre" stands for the window's headword and is ignored here, because the state has a
    // ChaineCourante of its own.
    RequeteBibliotheque const deEtat(Perso(), UniChaine(u"autre"), etat);
    EXPECT_EQ(deEtat.TypeOuvrage, QorvDefs::kDicoDefinitions);
    EXPECT_FALSE(deEtat.EstEtatRecherche);
    EXPECT_EQ(U8(deEtat.DonneTexteAffichable(Perso())), "maison");
    EXPECT_EQ(deEtat.DonneLangue(Perso()), eLangue::Francais);
    EXPECT_EQ(U8(deEtat.DonneEtiquetteSorte(Perso())), U8(maison->ChaineCateg()));
    RequeteBibliotheque const etatRelu = RequeteBibliotheque::DeserialiseDeChaine(deEtat.SerialiseDansChaine());
    EXPECT_TRUE(etatRelu.EstEquivalente(Perso(), deEtat));
    EXPECT_EQ(U8(etatRelu.EtatXml), U8(deEtat.EtatXml));
    // A state without text of its own takes the window's current headword.
    etat.ChaineCourante = UniChaine();
    RequeteBibliotheque const sansTexte(Perso(), UniChaine(u"maisons"), etat);
    EXPECT_EQ(U8(sansTexte.DonneTexteAffichable(Perso())), "maisons");
    EXPECT_TRUE(sansTexte.EstEquivalente(Perso(), deEtat)) << "another text of the same word";
}

TEST(RequetesBibliotheque, EtatsDeRechercheEtDeMotInconnu)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // The search state: the request is a search and is named by its query.
    std::unique_ptr<EtatRecherche, Libere> const recherche = EtatRechercheMot(u"ma*on");
    // The headword "maison" does not name this request: a search state takes its name from its
    // query.
    RequeteBibliotheque const deRecherche(Perso(), UniChaine(u"maison"), *recherche);
    EXPECT_TRUE(deRecherche.EstEtatRecherche);
    EXPECT_TRUE(deRecherche.EstRechercheAvancee());
    EXPECT_EQ(deRecherche.TypeOuvrage, QorvDefs::kDicoRechercheAvancee);
    EXPECT_NE(U8(deRecherche.DonneTexteAffichable(Perso())).find("ma*on"), std::string::npos);
    EXPECT_EQ(U8(deRecherche.DonneEtiquetteSorte(Perso())), "(critères)");
    RequeteBibliotheque const relue = RequeteBibliotheque::DeserialiseDeChaine(deRecherche.SerialiseDansChaine());
    EXPECT_TRUE(relue.EstEtatRecherche);
    EXPECT_TRUE(relue.EstEquivalente(Perso(), deRecherche));

    // The state made again from its text: query, tables (64-bit values whole).
    std::unique_ptr<EtatAbstrait, Libere> const refait(CreeEtatDepuisXml(Perso(), recherche->DonneXml()));
    // The cast yields a borrowed pointer; refait keeps ownership and must outlive it. It gives
    // null if the XML led to another kind of state.
    auto const *etat = dynamic_cast<EtatRecherche const *>(refait.get());
    ASSERT_NE(etat, nullptr);
    EXPECT_TRUE(etat->EstSansVedette());
    EXPECT_TRUE(etat->EstEquivalent(recherche.get()));
    EXPECT_EQ(etat->OptionsRequete.Trouve(UniChaine(u"MaxResultats"))->second, uint64_t(1) << 40);

    // The unknown-word page: a near-words request named by the typed text.
    std::unique_ptr<EtatMotInconnu, Libere> const inconnu(new EtatMotInconnu);
    inconnu->ChaineCourante = UniChaine(u"xqzwv");
    inconnu->Chaines[0] = UniChaine(u"xqzwv");
    RequeteBibliotheque deInconnu(Perso(), UniChaine(), *inconnu);
    EXPECT_EQ(deInconnu.TypeOuvrage, QorvDefs::kDicoMotInconnu);
    EXPECT_EQ(deInconnu.MotsProches, 0);
    // Building the request leaves the near-words value at 0 even for the unknown-word page. This
    // separate call raises it to 1, and the "mots proches de" wording depends on it.
    deInconnu.AjusteMotsProches(Perso());
    EXPECT_EQ(deInconnu.MotsProches, 1);
    EXPECT_EQ(U8(deInconnu.DonneTexteAffichableComplet(Perso())), "mots proches de « xqzwv »");
    // Another state is left as it is.
    RequeteBibliotheque autre(Perso(), UniChaine(), *recherche);
    autre.AjusteMotsProches(Perso());
    EXPECT_EQ(autre.MotsProches, 0);
}

TEST(RequetesBibliotheque, LesTablesDUnEtatDeRechercheAbimeGardentLeursDefauts)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    // Each table is a flat list of alternating keys and values, and the last two members are the
    // entries expected to survive. An odd list is dropped whole: "a|b|c" gives 0 entries, not 1. A
    // bad number costs its own pair: 18446744073709551616 is one above the 64-bit maximum, so x
    // goes and y stays. Unknown keys are kept.
    struct Cas {
        char const *nom;
        char const *affichage;
        char const *requete;
        std::size_t nbAffichage;
        std::size_t nbRequete;
    } const cas[] = {
        {"paires", "a|b|c|d", "x|1|y|18446744073709551615", 2, 2},
        {"impaires", "a|b|c", "x|1|y", 0, 0},
        {"valeur_enorme", "", "x|18446744073709551616|y|2", 0, 1},
        {"valeur_negative", "", "x|-1", 0, 0},
        {"valeur_non_numerique", "", "x|douze", 0, 0},
        {"cles_inconnues", "zz|1", "zz|3", 1, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The XML is two elements side by side with no common root: the search part, then the base
        // part, whose 22 is the code the search work has in a request's text.
        std::string const xml = std::string("<EtatRecherche><OptionsAffichage>") + c.affichage +
                                "</OptionsAffichage><OptionsRequete>" + c.requete +
                                "</OptionsRequete></EtatRecherche><EtatAbstrait><TypeDictionnaire>22"
                                "</TypeDictionnaire></EtatAbstrait>";
        std::unique_ptr<EtatAbstrait, Libere> const lu(CreeEtatDepuisXml(Perso(), Texte(xml)));
        auto const *etat = dynamic_cast<EtatRecherche const *>(lu.get());
        // Damaged tables must not cost the whole state: it is still built, with fewer entries.
        ASSERT_NE(etat, nullptr);
        EXPECT_EQ(etat->OptionsAffichage.Taille(), c.nbAffichage);
        EXPECT_EQ(etat->OptionsRequete.Taille(), c.nbRequete);
        EXPECT_FALSE(etat->Requete);
    }
}

TEST(RequetesBibliotheque, UnEtatDeRechercheAbimeSeRecritALIdentique)
{
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    std::string const bon = to_string(EtatRechercheMot(u"*tion")->DonneXml());
    // A damaged text may be refused, which gives null and ends the check. If it is accepted, its
    // first rewriting must be stable: reading that back and writing again gives the same XML. A
    // failed ASSERT leaves this lambda alone, so the loops go on to the other damages.
    auto verifie = [](std::string const &texte) {
        std::unique_ptr<EtatAbstrait, Libere> const e(CreeEtatDepuisXml(Perso(), Texte(texte)));
        if (!e)
            return;
        UniChaine const xml = e->DonneXml();
        std::unique_ptr<EtatAbstrait, Libere> const relu(CreeEtatDepuisXml(Perso(), xml));
        ASSERT_NE(relu, nullptr) << texte;
        EXPECT_EQ(U8(relu->DonneXml()), U8(xml)) << texte;
    };
    for (std::size_t i = 0; i < bon.size(); i += 3) {
        // The characters that matter to the formats, namely the table separator, the escape and
        // the tag opening, plus 0xff, a byte that never occurs in valid UTF-8.
        for (char const octet : {'|', '\\', '<', '\xff'}) {
            std::string abime = bon;
            // Overwrites one byte of a fresh copy, so the length stays the same and damages do not
            // add up.
            abime[i] = octet;
            verifie(abime);
        }
        // Also cuts the text at this position, once per position and not per byte tried. At i = 0
        // this is the empty text.
        verifie(bon.substr(0, i));
    }
}
