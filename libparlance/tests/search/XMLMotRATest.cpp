// One displayed line of the advanced-search page as XML, byte for byte.

#include <gtest/gtest.h>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

using namespace essais_ra;

namespace {

using Ligne = ResultatsRechercheAvanceePriveeGenerique::Ligne;

// A line for one word carries an empty group; the word itself is not repeated in the list.
Ligne Seul(MotPtr mot)
{
    return Ligne(MotRAPtr(std::move(mot)), nbk::ListeT<MotRAPtr>());
}

// The first word is both the head of the line and a member of the group, but the XML may show
// another member. The vector must not be empty, since front() is undefined on an empty one.
Ligne Groupe(std::vector<MotPtr> const &mots)
{
    nbk::ListeT<MotRAPtr> g;
    for (MotPtr const &m : mots)
        g.Ajoute(m);
    return Ligne(MotRAPtr(mots.front()), g);
}

// The rule captures the parameters by reference, so it has to run before this function returns; a
// helper that stored it would read dead variables. The text goes into categ, which the XML writes,
// and not into categGrammaticale, which filter 2 tests.
MotPtr Nom(char16_t const *forme, char16_t const *categ, bool flechie = false)
{
    return FaisMot(forme, 7, [&](Mot &m) {
        m.categ = {1, C(categ)};
        m.langue = static_cast<eLangue>(1);
        m.estFormeFlechie = flechie;
    });
}

std::u16string Xml(ResultatsRechercheAvanceePriveeGenerique const &moteur, Ligne const &ligne)
{
    return std::u16string(moteur.DonneXMLUnMotResultat(ligne).Texte());
}

// The value of an attribute as written (up to its closing quote).
std::u16string Attribut(std::u16string const &xml, std::u16string const &nom)
{
    // This takes the first match in the whole text, so for a name used by several elements it
    // reads the earliest. For forme the offset is 5 + 2, past the equals sign and the opening
    // quote. An absent attribute gives a text with angle brackets, distinct from an empty value.
    std::size_t const p = xml.find(nom + u"=\"");
    if (p == std::u16string::npos)
        return u"<absent>";
    std::size_t const debut = p + nom.size() + 2;
    return xml.substr(debut, xml.find(u'"', debut) - debut);
}

// A word of the library's class with syllables and a sound file of its own.
class MotRimes : public fixture::MotRechercheAvanceeImplReglable {
public:
    // Copies the derived type, so that a cloned word keeps the two overrides below.
    std::shared_ptr<MotRechercheAvancee> Clone() const override { return std::make_shared<MotRimes>(*this); }
    // Treats the whole text as one syllable, so the expected rhymes do not depend on any syllable
    // splitting.
    nbk::ListeT<nbk::ChaineN> SyllabesPhonetique(nbk::ChaineN const &phonetique) const override
    {
        nbk::ListeT<nbk::ChaineN> r;
        r.Ajoute(phonetique);
        return r;
    }
    // Only adds a prefix and leaves dangerous parts in place: ../o gives son_../o, so any cleaning
    // seen in the output was done by the code under test.
    nbk::ChaineN FichierSonPhonetique(nbk::ChaineN const &phonetique) const override
    {
        return nbk::ChaineN(std::u16string(u"son_") + std::u16string(phonetique.Prete()));
    }
};

// Writes the two notations apart, so that a swap shows.
class ConvertisseurMarque : public fixture::ConvertisseurVoyelles {
public:
    using ConvertisseurVoyelles::ConvertisseurVoyelles;
    // Marks the text instead of converting it: to becomes api:to here and maison:to in the other
    // method, which shows which conversion produced each element.
    nbk::ChaineN ConvertitAPI(nbk::ChaineN const &t) override
    {
        return nbk::ChaineN(std::u16string(u"api:") + std::u16string(t.Prete()));
    }
    nbk::ChaineN ConvertitMaison(nbk::ChaineN const &t) override
    {
        return nbk::ChaineN(std::u16string(u"maison:") + std::u16string(t.Prete()));
    }
};

} // namespace

TEST(XMLMotRA, MotSeul)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {13, 6, 2, 9997});
    // Relevance is written as a percentage of this maximum, so with 100 the word's own 50 appears
    // unchanged.
    moteur->pertinenceMax = 100;
    std::u16string const attendu =
        u"<resultat><mot forme=\"chat\" categ=\"nom masculin\" idMot=\"\" idMotFlexion=\"\" fragment=\"\" "
        u"estDicoPerso=\"0\" langueISO=\"fr\">chat</mot><criteres_resultat>"
        u"<critere_resultat type=\"6\" etiq=\"NombreDeLettres\" valeur=\"4\" est_nb_lettre=\"1\" />"
        u"<critere_resultat type=\"13\" etiq=\"Genre\" valeur=\"\" />"
        u"<critere_resultat type=\"9999\" etiq=\"\" valeur=\"50\" />"
        u"</criteres_resultat></resultat>\n";
    EXPECT_EQ(Xml(*moteur, Seul(Nom(u"chat", u"nom masculin"))), attendu);

    // The compact list headed by the definition adds its line before the relevance.
    moteur->noCritereEntete = 9993;
    EXPECT_NE(Xml(*moteur, Seul(Nom(u"chat", u"nom masculin")))
                  .find(u"<critere_resultat type=\"9993\" etiq=\"\" valeur=\"\" /><critere_resultat type=\"9999\""),
              std::u16string::npos);
}

// The shown form is chosen from the group, not taken from its head: chevaux comes first, yet the
// uninflected cheval is displayed.
TEST(XMLMotRA, GroupeFormeMontreeEtFormesFlechies)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {13});
    MotPtr const chevaux = Nom(u"chevaux", u"nom masculin", true);
    MotPtr const cheval = Nom(u"cheval", u"nom féminin");
    MotPtr const chevals = Nom(u"chevals", u"nom masculin", true);
    // The fourth word repeats the form chevaux with another category. Duplicates are judged by
    // form, so it adds nothing, and the remaining forms keep the order of the group.
    std::u16string const xml = Xml(*moteur, Groupe({chevaux, cheval, chevals, Nom(u"chevaux", u"nom", true)}));
    // The lemma is shown; the other forms are listed once each, never the shown one.
    EXPECT_EQ(Attribut(xml, u"forme"), u"cheval");
    EXPECT_NE(xml.find(u">cheval</mot><formes_flechies><forme valeur=\"chevaux\" /><forme valeur=\"chevals\" />"
                       u"</formes_flechies><criteres_resultat>"),
              std::u16string::npos)
        << std::string(xml.begin(), xml.end());
}

// The words of a group share one categ attribute. nom masculin and nom féminin keep their common
// start nom, and nom with verbe leaves an empty text. A third word changes that: nom, verbe, verbe
// gives verbe, so one disagreement does not by itself empty the attribute.
TEST(XMLMotRA, CategorieCommuneDuGroupe)
{
    struct Cas {
        std::vector<char16_t const *> categories;
        std::u16string attendue;
    };
    std::vector<Cas> const cas = {
        {{u"nom masculin", u"nom féminin"}, u"nom"},
        {{u"nom", u"verbe"}, u""},
        {{u"nom", u"verbe", u"verbe"}, u"verbe"},
        {{u"adjectif", u"adjectif"}, u"adjectif"},
    };
    Contexte c;
    auto moteur = FaisMoteur(c, {13});
    for (Cas const &k : cas) {
        std::vector<MotPtr> mots;
        for (char16_t const *categ : k.categories)
            mots.push_back(Nom(u"mot", categ));
        EXPECT_EQ(Attribut(Xml(*moteur, Groupe(mots)), u"categ"), k.attendue);
    }
}

TEST(XMLMotRA, FormeDuGroupeSelonLesCriteres)
{
    Contexte c;
    // No lemma in the group: with the rectified-spelling criterion, the shortest
    // form (the locale's order between forms of one length).
    auto moteur = FaisMoteur(c, {14});
    // ognons and oignon have six letters, ognon and agnon five. Length leaves the last two, and
    // agnon sorts before ognon. The expected form is last in the group, so neither the head nor
    // the first short form would pass.
    std::vector<MotPtr> const flechies = {Nom(u"ognons", u"nom", true), Nom(u"oignon", u"nom", true),
                                          Nom(u"ognon", u"nom", true), Nom(u"agnon", u"nom", true)};
    EXPECT_EQ(Attribut(Xml(*moteur, Groupe(flechies)), u"forme"), u"agnon");

    // A syllable count shows a verb's own form.
    auto syllabes = FaisMoteur(c, {7});
    // An inflected verb would normally give way to the lemma manger. With criterion 7 the form
    // mangeait is kept, as the syllable count belongs to that form.
    MotPtr const verbe = FaisMot(u"mangeait", 3, [](Mot &m) {
        m.estVerbe = true;
        m.estFormeFlechie = true;
    });
    EXPECT_EQ(Attribut(Xml(*syllabes, Groupe({verbe, Nom(u"manger", u"verbe")})), u"forme"), u"mangeait");
}

TEST(XMLMotRA, NumerosSurlignesEtAnagramme)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {});
    MotPtr const mot = Nom(u"chien", u"nom");
    // The numbers are joined by a comma without a space, in stored order, and their element sits
    // between the word and its criteria.
    mot->nosMotsSurligner.Ajoute(3);
    mot->nosMotsSurligner.Ajoute(12);
    std::u16string const xml = Xml(*moteur, Seul(mot));
    EXPECT_NE(xml.find(u"chien</mot><no_mots_surlignes>3,12</no_mots_surlignes><criteres_resultat>"),
              std::u16string::npos);

    moteur->typeRecherche = 2;
    // The letters given cover c, h, i and e of chien; the n is left over and is the only one
    // wrapped in no-b.
    moteur->lettresAnagramme = C(u"chie");
    std::u16string const anagramme = Xml(*moteur, Seul(Nom(u"chien", u"nom")));
    EXPECT_NE(anagramme.find(u">chie<no-b>n</no-b></mot>"), std::u16string::npos)
        << std::string(anagramme.begin(), anagramme.end());
}

TEST(XMLMotRA, AttributsEchappes)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {});
    // Data that would close the attribute or open an element.
    MotPtr const mot = Nom(u"a\"b<c>&d", u"nom \"x\" <y>");
    std::u16string const xml = Xml(*moteur, Seul(mot));
    std::u16string const forme = Attribut(xml, u"forme");
    std::u16string const categ = Attribut(xml, u"categ");
    EXPECT_EQ(forme.find_first_of(u"<>"), std::u16string::npos) << std::string(xml.begin(), xml.end());
    // This also guards the quote: if the one after a were written raw, Attribut would stop there
    // and return just a, which has no angle brackets and would pass the check before.
    EXPECT_NE(forme.find(u"&amp;d"), std::u16string::npos);
    EXPECT_EQ(categ.find_first_of(u"<>"), std::u16string::npos);
    EXPECT_NE(xml.find(u" categ=\""), std::u16string::npos);
    // The attribute ends where the next one starts: no quote closed it early.
    EXPECT_NE(xml.find(u"\" categ=\""), std::u16string::npos);
    EXPECT_NE(xml.find(u"\" idMot=\""), std::u16string::npos);

    // A personal dictionary's word is the user's text: no markup in the element either.
    MotPtr const perso = Nom(u"x<su>y</su>", u"nom");
    // With this flag the su tags in the form are treated as plain text and escaped inside the
    // element, not only in the attributes.
    perso->dicoPerso = true;
    std::u16string const xmlPerso = Xml(*moteur, Seul(perso));
    EXPECT_NE(xmlPerso.find(u"estDicoPerso=\"1\""), std::u16string::npos);
    EXPECT_NE(xmlPerso.find(u"&lt;su&gt;y&lt;/su&gt;</mot>"), std::u16string::npos);
}

TEST(XMLMotRA, RimesSansPrononciation)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {});
    auto mot = std::make_shared<MotRimes>();
    mot->forme = C(u"bateau");
    mot->langue = static_cast<eLangue>(1);
    mot->nbSyllabes = 2;
    // The factory returns a new converter at each call and refers to c, which must outlive the
    // word; declaring c first ensures it is destroyed last.
    mot->convertisseur = [&c] { return std::make_unique<ConvertisseurMarque>(c.contexte); };
    MotRechercheAvancee::EnsembleRimes rimes;
    rimes.Insere(EntreeRimeRA{C(u"to"), C(u"to")});
    mot->MetsRimes(rimes);
    // The line is built by hand because the word is a MotRimes made here, not one from FaisMot;
    // its group is empty as in Seul.
    std::u16string const xml = Xml(*moteur, Ligne(MotRAPtr(mot), nbk::ListeT<MotRAPtr>()));
    // House notation first, international second, no sound file.
    EXPECT_NE(xml.find(u"</mot><rimes><rime><phon phon_maison=\"1\">maison:to</phon>"
                       u"<phon phon_maison=\"0\">api:to</phon></rime></rimes><criteres_resultat>"),
              std::u16string::npos)
        << std::string(xml.begin(), xml.end());
}

TEST(XMLMotRA, RimesAvecPrononciation)
{
    Contexte c;
    // Sound files are written with access to pronunciation allowed and dictionary audio not
    // disabled; the previous test sets neither and expects no fichier_audio.
    c.contexte.prefs.MetsPermetAccesPrononciation(true);
    c.contexte.prefs.MetsDesactiverAudioDico(false);
    auto moteur = FaisMoteur(c, {});
    auto mot = std::make_shared<MotRimes>();
    mot->forme = C(u"bateau");
    mot->nbSyllabes = 2;
    MotRechercheAvancee::EnsembleRimes rimes;
    // A file name that would climb out of the folder stays inside it.
    rimes.Insere(EntreeRimeRA{C(u"../o"), C(u"o")});
    mot->MetsRimes(rimes);
    std::u16string const xml = Xml(*moteur, Ligne(MotRAPtr(mot), nbk::ListeT<MotRAPtr>()));
    EXPECT_NE(xml.find(u"<rime><phon phon_maison=\"1\" fichier_audio=\""), std::u16string::npos)
        << std::string(xml.begin(), xml.end());
    // The whole text is searched, so the two dots may not survive in either audio attribute. The
    // sound stub passes them through, so their absence comes from how the file name is written.
    EXPECT_EQ(xml.find(u".."), std::u16string::npos);
    // Both notations carry their own audio attribute, and the name ends with the extension right
    // before the closing quote.
    EXPECT_NE(xml.find(u".mp3\">o</phon><phon phon_maison=\"0\" fichier_audio=\""), std::u16string::npos);
}
