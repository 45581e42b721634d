// The history article: the complete history (etymology, remark, family,
// evolution and citations), the etymology notice of the slide show, and the
// bubble of one etymon reached through a link.

#include <string>
#include <utility>

#include <QtGlobal>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/OptionsBureauXSL.h"
#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

UniChaine EnUni(nbk::ChaineN const &t)
{
    return UniChaine(std::u16string_view(t.Prete()));
}

} // namespace

// The article's parts are settled in order: the etymology generator and its headword, the count,
// then the family. The context and the word check are set in the initialiser list because
// compiling the family, at the end of the body, relies on them.
XMLGenerateurHistoriqueImpl::XMLGenerateurHistoriqueImpl(ContextePerso const &contexte,
                                                         MotHomographePourLien const &vedette,
                                                         VerificationMot verif, InfoMotHistorique historique,
                                                         diacro::ListeInfoEtymologieUtilisateur const &etymologies,
                                                         nbk::ListeC<diacro::GroupeEtymologique> const &groupes,
                                                         diacro::Remarque remarque, bool censurable)
    : XMLGenerateurOuvrageImpl(contexte), infoHistorique(std::move(historique)),
      remarqueEtymologique(std::move(remarque)), contextePerso(&contexte), verification(std::move(verif))
{
    etymologie = std::make_unique<XMLGenerateurEtymologieImpl>(contexte, nullptr, nullptr, etymologies);
    etymologie->MetsVedette(vedette, false);
    nb = int64_t(etymologies.Taille());
    // Reads the member, since the parameter has been moved from. The total is the etymology
    // records plus the citations of every century: 2 records with centuries of 3 and 1 citations
    // give 6. The remark and the family are not counted.
    for (SiecleHistorique const &s : infoHistorique.Siecles)
        nb += int64_t(s.Citations.Taille());
    PrendsVedetteEtGroupes(vedette, censurable, groupes);
}

// Counted afresh from the centuries at each call; unlike nb, it leaves the etymology records out.
int64_t XMLGenerateurHistoriqueImpl::DonneNbHistorique() const
{
    int64_t n = 0;
    for (SiecleHistorique const &s : infoHistorique.Siecles)
        n += int64_t(s.Citations.Taille());
    return n;
}

uint64_t XMLGenerateurHistoriqueImpl::DonneNbEtymologie() const
{
    return etymologie ? etymologie->DonneNb() : 0;
}

// The context is tested first because the preferences are read through it; without a context
// nothing is censored. Only level 1 exactly counts, not the levels above it.
bool XMLGenerateurHistoriqueImpl::EstMotCensure() const
{
    return contextePerso && EstVedetteCensuree() &&
           int32_t(contextePerso->DonnePrefsPrivees().DonneNiveauFiltrage()) == 1;
}

// Without a context the French text is returned as it stands, with any "{1}" still in it.
UniChaine XMLGenerateurHistoriqueImpl::LocaliseTitre(char const *texte, char const *commentaire) const
{
    if (!contextePerso)
        return UniChaine(texte, UniChaine::kCodageUTF8, -1);
    return static_cast<UniChaine>(
        Localiser(*contextePerso, langueVedette, ChaineLocalisable(texte, commentaire, "LingL")));
}

// The etymon's bubble also belongs to this generator but needs an index, so it is not served here:
// type 6 gives an empty text, which DonneXMLComplet leaves empty. It is reached through
// GenereXMLContenuConnexe.
UniChaine XMLGenerateurHistoriqueImpl::DonneXMLPartiel(eTypeContenu type)
{
    if (type == tcHistoriqueComplet)
        return DonneXMLHistoriqueComplet();
    if (type == tcHistoriqueEtymologie)
        return DonneXMLHistoriqueEtymologie();
    return UniChaine();
}

// Appends to the buffer being written, so it must be called between the opening and the closing of
// "historique". An empty remark leaves no element at all.
void XMLGenerateurHistoriqueImpl::GenereRemarqueEtymologique()
{
    if (remarqueEtymologique.textes.EstVide())
        return;
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<remarque_etymologique>");
    for (nbk::ChaineN const &ligne : remarqueEtymologique.textes) {
        xml += UniChaine(u"<paragraphe est_abregay=\"0\">");
        // The remark is plain dictionary text and must be escaped, unlike the family, which is
        // already markup when it is inserted.
        xml += EchappeChaineBrute(EnUni(ligne), false, false, false);
        xml += UniChaine(u"</paragraphe>\n");
    }
    xml += UniChaine(u"</remarque_etymologique>\n");
}

// Inserts the family compiled at construction without escaping it, as it is made of finished
// elements. Nothing is compiled here, so repeated requests cost only the copy.
void XMLGenerateurHistoriqueImpl::GenereParentsEtymologiques()
{
    if (graphieVedette.EstVide() || xmlFamille.EstVide())
        return;
    UniChaine &xml = PreteXML();
    xml += UniChaine(u"<freres_etymologiques>");
    xml += xmlFamille;
    xml += UniChaine(u"</freres_etymologiques>");
}

// Each helper appends to the one buffer of the generator, so the order of the calls is the order
// of the document, and two requests on the same generator must not overlap.
UniChaine XMLGenerateurHistoriqueImpl::DonneXMLHistoriqueComplet()
{
    // Drops what an earlier request left; without it the new article would follow the old one.
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcHistoriqueComplet);
    PreteXML() += UniChaine(u"<contexteFenetre fragment=\"");
    PreteXML() += EchappeTexteExterne(PreteVedetteLien().FragmentEncoday());
    PreteXML() += UniChaine(u"\"/>");
    GenereDebutOuvrage();
    // With no record there is nothing to withhold, so the title that says so takes precedence over
    // the controlled-access one.
    bool const censure = nb != 0 && EstMotCensure();
    UniChaine titre;
    if (nb == 0)
        titre = LocaliseTitre("Aucun historique répertorié", "");
    else if (censure)
        titre = LocaliseTitre("Historique\u00A0: accès contrôlé", "Titre de l'ouvrage historique pour un mot censuré");
    else
        titre = LocaliseTitre("Historique de {1}",
                              "Titre de l'ouvrage historique, {1} est le mot et sa catégorie");
    GenereXMLTitre(UniChaine(u"historique"), UniChaine(), titre, nb);
    if (censure) {
        // Replaces the whole "historique" element. The frame, the title and the foot of the page
        // are still written, so a censored article stays a complete document.
        GenereXMLMotCensuray();
    } else {
        PreteXML() += UniChaine(u"<historique>");
        if (etymologie)
            PreteXML() += etymologie->DonneCorpsXML();
        GenereRemarqueEtymologique();
        GenereParentsEtymologiques();
        PreteXML() += DonneEvolutionXML(infoHistorique);
        PreteXML() += UniChaine(u"</historique>\n");
    }
    // The work closes before its container, in the reverse order of their openings.
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    // Every request starts the buffer again: the document is handed over, not
    // copied (a large family makes it megabytes).
    return std::move(PreteXML());
}

// The short form for the slide show: the same frame as the complete history, but only the
// etymology and the remark inside, without family, evolution or citations.
UniChaine XMLGenerateurHistoriqueImpl::DonneXMLHistoriqueEtymologie()
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcHistoriqueEtymologie);
    GenereDebutOuvrage();
    UniChaine const titre =
        nb == 0 ? LocaliseTitre("Aucune remarque étymologique",
                                "Titre de la notice étymologique du mode découverte")
                : LocaliseTitre("Remarque étymologique de {1}",
                                "Titre de la notice étymologique du mode découverte, {1} est le mot et sa catégorie");
    GenereXMLTitre(UniChaine(u"notice"), UniChaine(), titre, nb);
    PreteXML() += UniChaine(u"<historique>");
    if (etymologie)
        PreteXML() += etymologie->DonneCorpsXML();
    GenereRemarqueEtymologique();
    PreteXML() += UniChaine(u"</historique>\n");
    GenereFinOuvrage();
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    // Returns a copy, so the buffer keeps this text until the next request clears it.
    return PreteXML();
}

// The index is a position in textesEtymons, filled while the family was compiled: with 3 texts, 0
// to 2 name an etymon. It means nothing for the generator of another headword.
UniChaine XMLGenerateurHistoriqueImpl::DonneXMLHistoriqueInfoEtymon(int const &index)
{
    PreteXML() = UniChaine();
    GenereXMLDebutContenant(tcHistoriqueInfoEtymon);
    // An index from a link that names no etymon gives an empty frame.
    if (index >= 0 && std::size_t(index) < textesEtymons.size()) {
        UniChaine &xml = PreteXML();
        xml += UniChaine(u"<etymon_bulle><contenu_etymon_bulle>");
        xml += EchappeChaineBrute(textesEtymons[std::size_t(index)], false, false, false);
        xml += UniChaine(u"</contenu_etymon_bulle><etymon_bulle_def>\n");
        // Meanings are kept apart, by the same index, because an etymon may have none; its
        // definition element is then written empty.
        auto const sens = significationsEtymons.find(index);
        if (sens != significationsEtymons.end())
            xml += sens->second;
        xml += UniChaine(u"</etymon_bulle_def></etymon_bulle>");
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// Answers a link in two steps: the type must be the etymon's bubble, then the index must be
// present. A missing parameter gives an empty text, whereas an index that is present but unusable
// gives the empty frame.
UniChaine XMLGenerateurHistoriqueImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres,
                                                               bool)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type || DonneTypeContenuPourChaine(*type) != tcHistoriqueInfoEtymon)
        return UniChaine();
    std::optional<UniChaine> const index = TrouveValeurParametreDeLien(parametres, std::string("indexEtymon"));
    if (!index)
        return UniChaine();
    // Only a plain decimal number names an etymon.
    std::u16string const &t = index->Texte();
    // Nine digits at most keep the number below the limit of a 32-bit integer, so the conversion
    // cannot overflow. "12" gives 12; "-1", "1a", an empty text or ten digits give -1, which names
    // no etymon.
    bool chiffres = !t.empty() && t.size() <= 9;
    for (char16_t c : t)
        chiffres = chiffres && c >= u'0' && c <= u'9';
    return DonneXMLHistoriqueInfoEtymon(chiffres ? index->DonneEntier() : -1);
}

// Gathers the page options of the platform, then goes through DonneXMLComplet, which calls back
// DonneXMLPartiel and wraps its result.
UniChaine XMLGenerateurHistoriqueImpl::DonneHTML()
{
    UniChaine const plateforme = DonnePlateforme();
    ChoixOptionsPage choix;
    bool const mobile = plateforme == UniChaine(u"ipad") || plateforme == UniChaine(u"iphone");
    // A desktop needs nothing more; any other platform keeps the defaults,
    // without adjustments or scripts.
    if (!AjusteOptionsBureau(plateforme, DonneContextePerso(), choix.ajustements, choix.scripts, choix.regles) &&
        mobile) {
        bool const ipad = plateforme == UniChaine(u"ipad");
        // Only an iPad that is not in compact mode gets the large format; a compact iPad and any
        // iPhone share the compact one.
        choix.format = ipad && !AfficheModeCompact() ? OptionsXSL::kFormatLarge : OptionsXSL::kFormatCompact;
        choix.entete = OptionsXSL::kSansEntete;
        choix.presentation = OptionsXSL::kPresentationNative;
        // The two devices differ by one bit and share the context adjustment, so both bits are
        // combined before being stored.
        choix.ajustements =
            (ipad ? OptionsXSLAjustements::kAjustementsIPad : OptionsXSLAjustements::kAjustementsIPhone) |
            OptionsXSLAjustements::kAjustementsContextesQmo;
        choix.scripts = OptionsXSLJavaScript::kJavaScriptSelectionQmo;
        choix.degrades = OptionsXSLDegrades::kDegradeHaut | OptionsXSLDegrades::kDegradeBas;
        choix.classes.Ajoute(UniChaine(u"ajustementsContenu"));
        choix.classes.Ajoute(UniChaine(u"pourDegrades"));
    }
    // The variant set on the generator decides between the notice and the complete history, the
    // two types that DonneXMLPartiel accepts.
    eTypeContenu const type =
        PreteVarianteContenu() == VarianteDiaporama() ? tcHistoriqueEtymologie : tcHistoriqueComplet;
    return DonneXMLComplet(type, OptionsDePage(*this, std::move(choix)));
}

// Reads everything about the word into local lists first and builds the generator only afterwards,
// so a failed reading never leaves a generator half filled. An absent dictionary simply leaves its
// part empty.
std::unique_ptr<XMLGenerateurHistoriqueImpl> XMLGenerateurHistoriqueImpl::CreeDepuisDictionnaires(
    ContextePerso const &contexte, MotHomographePourLien const &vedette, VerificationMot verification,
    diacro::DicoDiacro *etymologies, DicoHistorique const *historique, bool censurable,
    InterfaceRovavoImpl *interface)
{
    int const noMot = vedette.NoMot();
    // Declared before the try block so that the handler can empty them and the construction below
    // can use them on either path.
    diacro::ListeInfoEtymologieUtilisateur liste;
    nbk::ListeC<diacro::GroupeEtymologique> groupes;
    diacro::Remarque remarque;
    InfoMotHistorique info;
    UniChaine raison;
    try {
        if (etymologies) {
            liste.langue = etymologies->DonneLangueDiacro();
            etymologies->DonneEtymologie(interface, noMot, liste, false);
            etymologies->DonneGroupesEtymologiques(interface, noMot, groupes);
            // The remark is read without the interface: its word links come back
            // as text the remark element cannot hold.
            etymologies->DonneRemarque(nullptr, noMot, remarque);
        }
        if (historique)
            historique->TrouveInfoPourNoMot(noMot, &info, nullptr, nullptr);
    } catch (nbk::exceptions::ErreurDeserialisation const &e) {
        // A damaged dictionary gives an empty article, not a half-read one.
        raison = e.Explication();
        // All four are reset because the failure may come late: a remark that cannot be read would
        // otherwise leave the records and groups already loaded. Only this kind of exception is
        // handled; others reach the caller.
        liste = diacro::ListeInfoEtymologieUtilisateur();
        groupes = nbk::ListeC<diacro::GroupeEtymologique>();
        remarque = diacro::Remarque();
        info = InfoMotHistorique();
        qWarning("history article of word %d left empty: %s", noMot,
                 UniChaine::ConvertisseurUTF8DuFil().to_bytes(raison.Texte()).c_str());
    }
    // Outside the try block, so an exception raised while the family is compiled goes to the
    // caller and is not reported as a damaged dictionary.
    auto g = std::make_unique<XMLGenerateurHistoriqueImpl>(contexte, vedette, std::move(verification),
                                                           std::move(info), liste, groupes, std::move(remarque),
                                                           censurable);
    // Stays empty when the reading succeeded, which lets a caller tell a word without history from
    // a dictionary that could not be read.
    g->raisonVide = raison;
    return g;
}
