// Every template of the article envelope and of the work frame, filled, must be
// well-formed XML: a slip in a constant (a quote, a slash, a name) shows here rather
// than as a blank page in the program.

#include <gtest/gtest.h>

#include <QString>

#include <ostream>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/EnveloppeXSL.h"
#include "libparlance/constants/VocabulaireOuvrage.h"

namespace {

// "%s" becomes a word, "%d" a number, "%%" a percent sign.
std::u16string Remplis(UniChaine const &modele)
{
    std::u16string sortie;
    std::u16string const &t = modele.Texte();
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A percent sign that ends the text, or stands before any other letter, is not a marker
        // and is copied as it is.
        if (t[i] == u'%' && i + 1 < t.size()) {
            char16_t const c = t[i + 1];
            if (c == u's' || c == u'd' || c == u'%') {
                sortie += c == u's' ? u"mot" : c == u'd' ? u"12" : u"%";
                // Steps over the marker's letter; the loop's own step covers the percent sign.
                // Without it "%%s" would read its second percent sign again and give "%mot"
                // instead of "%s".
                ++i;
                continue;
            }
        }
        sortie.push_back(t[i]);
    }
    return sortie;
}

// The name labels the row in the test list and in failures, and the value "prologue" also decides
// how the test wraps the text. The xml field holds the template already filled.
struct Modele {
    std::string nom;
    std::u16string xml;
};

// A failing row names its template rather than dumping its bytes.
void PrintTo(Modele const &m, std::ostream *os)
{
    *os << m.nom;
}

std::vector<Modele> TousLesModeles()
{
    using namespace enveloppexsl;
    std::vector<Modele> modeles;
    // A null closing template means the opening one stands on its own. The word "texte" follows
    // the opening in both cases, so a pair is tried with content between its two halves.
    auto ajoute = [&](std::string nom, UniChaine const &ouverture, UniChaine const *fermeture) {
        modeles.push_back({std::move(nom), Remplis(ouverture) + u"texte" + (fermeture ? Remplis(*fermeture) : u"")});
    };
    ajoute("prologue", kPrologue, nullptr);
    // XML allows no text outside the root element, so the "texte" that the helper put after the
    // prologue is replaced by an empty root.
    modeles.back().xml = Remplis(kPrologue) + u"<r/>";
    ajoute("dicos", kDebutDicos, &kFinDicos);
    ajoute("optionsXSL", kDebutOptionsXSL, &kFinOptionsXSL);
    for (UniChaine const *u : {&kStylePolice, &kModeAffichage, &kFormatAffichage, &kEtatEntetePrincipal,
                               &kOptionPresentation, &kEtatDegrades, &kListeClassesCSS, &kRegleCSS})
        ajoute(std::string("option_") + u->PreteUTF8(), *u, nullptr);
    ajoute("liste_regles_css", kDebutListeReglesCSS, &kFinListeReglesCSS);
    // Each table is a bare pointer, so its count travels with it and bounds the inner loop.
    for (auto [elements, nombre] : {std::pair(ElementsAjustements(), kNbElementsAjustements),
                                    std::pair(ElementsJavaScript(), kNbElementsJavaScript),
                                    std::pair(ElementsSupplementaires(), kNbElementsSupplementaires)})
        for (int i = 0; i < nombre; ++i)
            ajoute(elements[i].element->PreteUTF8(), *elements[i].element, nullptr);

    int nombre = 0;
    // The call sets the count through its argument, so it has to come before the loop that reads
    // it.
    vocabulaireouvrage::ModeleOuvrage const *ouvrage = vocabulaireouvrage::DonneModelesOuvrage(&nombre);
    for (int i = 0; i < nombre; ++i)
        ajoute(ouvrage[i].nom, *ouvrage[i].ouverture, ouvrage[i].fermeture);
    return modeles;
}

class ModelesArticles : public ::testing::TestWithParam<Modele> {};

TEST_P(ModelesArticles, FilledTemplateIsWellFormed)
{
    Modele const &m = GetParam();
    // A fragment needs a single root element around it to be parsed as a document. The prologue
    // row already has its own root, and a prologue may not stand inside an element.
    std::u16string const document =
        m.nom == "prologue" ? m.xml : u"<racine xmlns:xml=\"http://www.w3.org/XML/1998/namespace\">" + m.xml + u"</racine>";
    nbk::DocumentXml xml;
    EXPECT_TRUE(xml.SetDoc(QString::fromStdU16String(document)))
        << xml.GetError().toStdString() << "\n" << UniChaine(document).PreteUTF8();
}

INSTANTIATE_TEST_SUITE_P(Tous, ModelesArticles, ::testing::ValuesIn(TousLesModeles()),
                         [](auto const &i) {
                             std::string nom;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, while some names here are taken from template text.
                             for (char c : i.param.nom)
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             // The index keeps names distinct when two rows become equal after the
                             // replacement: "a-b" at 4 and "a.b" at 5 give "a_b_4" and "a_b_5".
                             return nom + "_" + std::to_string(i.index);
                         });

TEST(ModelesArticles, TheFrameNestsAsTheGeneratorsWriteIt)
{
    using namespace vocabulaireouvrage;
    // Halves that pass one by one can still be closed in the wrong order, so the whole frame is
    // assembled here, each closing template answering the latest one still open.
    std::u16string const page = Remplis(kDebutOuvrage) + Remplis(kDebutEntete) + Remplis(kDebutFormeCanonique) +
                                u"chat" + Remplis(kFinFormeCanonique) + Remplis(kLiensAncres) + Remplis(kFinEntete) +
                                Remplis(kDebutContenu) + Remplis(kDebutContenant) + Remplis(kDebutBlocRemarque) +
                                Remplis(kDebutTitre) + Remplis(kDebutLong) + Remplis(kDebutSing) + u"s" +
                                Remplis(kFinSing) + Remplis(kDebutPlur) + u"p" + Remplis(kFinPlur) + Remplis(kFinLong) +
                                Remplis(kFinTitre) + Remplis(kFinBlocRemarque) + Remplis(kFinContenant) +
                                Remplis(kFinContenu) + Remplis(kFinOuvrage);
    nbk::DocumentXml xml;
    EXPECT_TRUE(xml.SetDoc(QString::fromStdU16String(page))) << xml.GetError().toStdString();
}

} // namespace
