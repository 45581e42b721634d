// Link parameters of article pages, as a page sends them back: the bytes are a
// link's query string, read as the host reads it, then given to the readers of
// rectangles and bubbles, to the resource paths and "qorvdico" links, to the
// encoded fragments, and to the related-content pages of the work generator
// base (usage marks, missing translation, phonetics not found), and to the
// conjugation options and the dispatch of a tense's phonetic table, and to the
// related content of a definitions article (its senses, locutions, sections,
// forms and their pronunciations). None may throw, and a resource path never
// leaves the language's resource folder.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>
#include <QUrl>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

fuzz::Graines fuzz::FaisGraines()
{
    // The links of the tests.
    return {
        "coordonnayX=10&coordonnayY=-20&largeur=300&hauteur=40",
        "coordonnayX=1&coordonnayY=2&largeur=3&hauteur=4&position=5&elementId=e1&typePhylactere=definitionsMultiples"
        "&indexLoc=3&typeSection=1&positionLoc=-2",
        "langue=fr&cheminRelatif=images%2Fchat.png",
        "langue=fr&cheminRelatif=..%2F..%2Fetc%2Fpasswd",
        "langue=zz&cheminRelatif=a.png&urlExterne=https%3A%2F%2Fx.org%2Fa",
        "action=ressource&urlExterne=https%3A%2F%2Fexemple.org%2Fson.mp3",
        "parametresContenu=fragments%3Dab%252Ccd&parametresGenerateur=leFragment%3Dx%2520y",
        "typeContenu=descriptionMarque&langueMarque=fr&noMarque=7",
        "typeContenu=explicationSansTraduction",
        "typeContenu=phonetiqueNonTrouvee",
        "parametresGenerateur=langue%3Dfr%26typeGen%3DgenOuvrage%26leFragment%3D"
        "&parametresContenu=typeContenu%3DdescriptionMarque%26langueMarque%3Dfr%26noMarque%3D3",
        // What the page script sends.
        "action=contenuConnexe&idRequete=1&parametresGenerateur=langue%3Dfr%26typeGen%3DgenOuvrage%26leFragment%3D"
        "&parametresContenu=typeContenu%3DdescriptionMarque%26langueMarque%3Dfr%26noMarque%3D65535",
        "action=basculeAlphabet&est_api=1",
        "kOptionConjugaisonEstCondensay=1&kOptionConjugaisonAuxiliaireCourant=2",
        "kOptionConjugaisonAuxiliaireCourant=-1&kOptionConjugaisonAfficherPhonetique=99999999999",
        "typeContenu=conjugaisonTablePhonetique&temps=3",
        "typeContenu=conjugaisonTablePhonetique&temps=-7",
        // The definitions article's related content.
        "typeContenu=prononciations&indexMorpho=1",
        "typeContenu=variantesPhonetiques&indexMorpho=0",
        "typeContenu=colonnePrecisionsAugmentee&estDecouverte=1",
        "typeContenu=definitionSens&fragment=&sensSurlignes=1%2C%2C2%2C",
        "typeContenu=defsOuLocsSurlignees&fragment=&motsSurlignes=12&defsSurlignees=1%2C",
        "typeContenu=locutionAugmentee&indexLoc=0&positionLoc=0&typeSection=3&estDecouverte=0",
        "typeContenu=locutionAugmentee&indexLoc=-1&positionLoc=4294967296&typeSection=-3&estDecouverte=x",
        "typeContenu=definitionsLocutionsSecondaires&fragmentASurlignay=",
        "typeContenu=infoFrequence",
        "typeContenu=infoLiaison",
        "typeContenu=legendePhonetique&indexMorpho=0&indexPhon=0",
        "typeContenu=legendePhonetique&indexMorpho=0&indexPhon=-1",
        "typeContenu=traductionExemple&traductionExemple=un%3Aa%3Bdeux%3Atwo",
    };
}

namespace {

// The dispatch of the conjugation base over tables of three tenses.
class TablesFuzz final : public XMLGenerateurConjugaisonsImpl {
public:
    using XMLGenerateurConjugaisonsImpl::XMLGenerateurConjugaisonsImpl;

protected:
    UniChaine DonneXMLConjugaisons() override { return UniChaine(u"<conjugaison/>"); }
    UniChaine DonneXMLTablePhonetique(int noTemps) override
    {
        if (noTemps < 0)
            std::abort();
        return noTemps >= 1 && noTemps <= 3 ? UniChaine(u"<table_phonetique/>") : UniChaine();
    }
};

// A definitions article with senses, a locution with its own article, a
// section, two forms and a frequency, answering its related content.
class DefinitionsFuzz final : public fixture::GenerateurDefinitionsFixture {
public:
    using Impl = XMLGenerateurDefinitionsImpl;
    explicit DefinitionsFuzz(ContextePerso const &contexte)
        : GenerateurDefinitionsFixture(contexte, UniChaine(u"chat"), fixture::ArticleFixture())
    {
        AjouteDefinition().texte = u"Petit félin.";
        Impl::Niveau &autre = AjouteDefinition();
        autre.idSens = 2;
        autre.texte = u"Un autre sens.";
        Impl::Locution &l = AjouteLocution();
        l.niveau->titre = u"chat perché";
        l.generateurs.push_back(std::make_unique<fixture::GenerateurDefinitionsFixture>(
            contexte, UniChaine(u"chat perché"), fixture::ArticleFixture()));
        PreteSection(3).AjouteLocution().niveau->titre = u"À bon chat, bon rat";
        for (char16_t const *forme : {u"chat", u"chats"}) {
            auto m = std::make_shared<Impl::Morphologie>(UniChaine(forme), &morphologie, 0, 0, 0);
            m->aVariantesRegionales = true;
            morphologie.AjouteMorpho(m);
        }
        aFrequence = true;
        ConsolideStruct();
        CalculeCardinalites();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres, bool ajax) override
    {
        return Impl::GenereXMLContenuConnexe(interface, parametres, ajax);
    }
    UniChaine DonneXMLPartiel(eTypeContenu type) override { return Impl::DonneXMLPartiel(type); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    static ::testing::NiceMock<fixture::ContextePersoFake> *contexte = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        libparlance::MetsServicesContenuConnexe(&libparlance::DonneServicesContenuConnexeMoteur());
        return new ::testing::NiceMock<fixture::ContextePersoFake>();
    }();
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    ParametresLien const parametres = InterpreterQueryString(texte, true);

    using O = XMLGenerateurOuvrage;
    O::InfoCoordonnees const coordonnees = O::DonneInfoCoordonnees(parametres);
    O::InfoLienPhylactere const phylactere = O::DonneInfoLienPhylactere(parametres);
    (void)coordonnees.Height();
    (void)phylactere.DonneLargeur();
    (void)O::TrouveFragmentEncoday(parametres, phylactere.TypeContenu());
    (void)O::TrouveFragmentEncoday(parametres, O::ptcDefinitionsMultiples);
    (void)O::DonneLangueGenerationContenu(parametres);
    UniChemin const chemin = O::DonneCheminRessourceAvecParametresDeLien(parametres);
    if (chemin.Texte().find(u"/../") != std::u16string::npos)
        std::abort();
    UniChemin lien;
    (void)O::EstLienRessourceQorvDico(QUrl(QStringLiteral("qorvdico:?") + QString::fromUtf8(texte.data(),
                                                                                           static_cast<int>(texte.size()))),
                                      &lien);

    XMLGenerateurOuvrageImpl generateur(*contexte);
    (void)generateur.GenereXMLContenuConnexe(nullptr, parametres, false);
    (void)libparlance::DonneXMLPartielContenuConnexe(*contexte, parametres);

    (void)XMLGenerateurConjugaisons::DonneOptionsAvecParametres(parametres);
    TablesFuzz tables(*contexte, nullptr, nullptr, nullptr);
    (void)tables.GenereXMLContenuConnexe(nullptr, parametres, false);

    // A new article per link, as the engine's services make one.
    for (bool ajax : {false, true}) {
        DefinitionsFuzz definitions(*contexte);
        (void)definitions.GenereXMLContenuConnexe(nullptr, parametres, ajax);
        // What the link leaves behind must not break the article's documents.
        (void)definitions.DonneXMLPartiel(XMLGenerateurGenerique::tcDefinitionsDico);
        if (definitions.optionsDefinition & XMLGenerateurDefinitionsImpl::kOptionDocumentComplet)
            std::abort();
    }
    return 0;
}
