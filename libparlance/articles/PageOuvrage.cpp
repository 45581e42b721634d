// The page skeleton every work writes: its container, the header with the
// headword, the work and content wrappers, remark blocks, the complement block,
// the note zone, the verbal link, the homographs and the language choice, and the
// HTML conversions of a page and of a fragment.

#include <initializer_list>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/EcritureUnites.h"
#include "libparlance/articles/TextesLocalisesGardes.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/personal/Phonetique.h"

namespace {

// Value of the region attribute when there is no language module or no context to ask.
UniChaine const kRegionInconnuePage(u"inconnu", -1, TagStatique{});

// Gives the text ready to stand between the double quotes of an attribute. Values that go through
// Format are escaped with this first, since Format is handed the finished text.
UniChaine AttributPage(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeChaineBrute(texte, false, true, true);
}

// The attribute AttributPage gives, appended: a text holding nothing the
// escaping changes (a reference, a bell, an angle bracket, a double quote) is
// appended as it stands, without a copy of its own.
void AjouteAttributPage(std::u16string &sortie, std::u16string_view texte)
{
    // One bit per character code. The five characters are the bell 7, the double quote 34, the
    // ampersand 38 and the angle brackets 60 and 62, all below 64, so a single 64-bit word holds
    // the set. A new character in the set must also be below 64.
    uint64_t const masque = (uint64_t(1) << u'&') | (uint64_t(1) << u'<') | (uint64_t(1) << u'>') |
                            (uint64_t(1) << 7) | (uint64_t(1) << u'"');
    // The test on 64 must come before the shift, because shifting a 64-bit value by 64 or more is
    // undefined; an é (233) therefore passes as ordinary.
    for (char16_t const c : texte)
        if (c < 64 && ((masque >> c) & 1)) {
            // One such character is enough to send the whole text through the escaping. Nothing
            // has been appended yet at this point, so no part is written twice.
            sortie += AttributPage(UniChaine(texte)).Texte();
            return;
        }
    sortie += texte;
}

// A fixed piece of markup, appended without a string of its own.
void AjouteBalise(UniChaine &xml, std::u16string_view balise)
{
    // Appends straight to the page's own code units. No escaping happens here, so this is for
    // literal markup and not for values.
    EcritureUnites::Unites(xml) += balise;
}

// A title pattern cut at its "{1}": the texts between the arguments, with
// "{{" and "}}" already made single braces. Any other placeholder or an
// unpaired brace is a format error (valide false).
struct ModeleTitreDecoupe {
    // Copy of the pattern that was cut; FormatTitrePage compares it with the next pattern to know
    // whether the pieces still apply.
    std::u16string modele;
    // One more piece than there are placeholders, empty pieces included: a pattern that ends with
    // "{1}" has an empty last piece.
    std::vector<std::u16string> morceaux;
    bool valide = false;
};

// Cuts m into d, replacing whatever d held. The pattern is recorded before it is read, so a
// malformed one is remembered too and is not cut again at the next call.
void DecoupeModeleTitre(std::u16string const &m, ModeleTitreDecoupe &d)
{
    d.modele = m;
    // Starting with one empty piece keeps back() valid from the first character, and leaves an
    // empty pattern with one piece rather than none.
    d.morceaux.assign(1, std::u16string());
    d.valide = false;
    for (std::size_t i = 0; i < m.size(); ++i) {
        char16_t const c = m[i];
        if (c == u'{') {
            // The doubled brace is tested before the placeholder, so "{{1}}" comes out as the
            // literal text "{1}" and takes no argument.
            if (i + 1 < m.size() && m[i + 1] == u'{') {
                d.morceaux.back().push_back(u'{');
                ++i;
            } else if (m.compare(i, 3, u"{1}") == 0) {
                // A placeholder ends the current piece and opens the next. The step of 2 and the
                // loop's own increment skip its three characters; a pattern that stops at "{1"
                // compares unequal and falls into the error case.
                d.morceaux.emplace_back();
                i += 2;
            } else {
                // Leaves valide false. The pieces cut so far stay in d, but FormatTitrePage does
                // not read them.
                return;
            }
        } else if (c == u'}') {
            if (i + 1 < m.size() && m[i + 1] == u'}') {
                d.morceaux.back().push_back(u'}');
                ++i;
            } else {
                return;
            }
        } else {
            d.morceaux.back().push_back(c);
        }
    }
    // Reached only when the whole pattern was read without an error.
    d.valide = true;
}

// The pattern with each "{1}" replaced by the argument, in one pass, so that the
// argument is never read as a pattern; "{{" and "}}" stand for one brace. Any
// other placeholder or an unpaired brace is a format error: the pattern is then
// returned as it stands.
UniChaine FormatTitrePage(UniChaine const &modele, std::initializer_list<std::u16string_view> argument)
{
    // Every article of a kind has the same pattern: it is cut once, and then
    // only the pieces and the argument are joined.
    thread_local ModeleTitreDecoupe decoupe;
    std::u16string const &m = modele.Texte();
    // The emptiness test matters for the first call of a thread: an empty pattern would equal the
    // initial empty modele although nothing has been cut yet.
    if (m != decoupe.modele || decoupe.morceaux.empty())
        DecoupeModeleTitre(m, decoupe);
    if (!decoupe.valide)
        return modele;
    std::size_t tailleArgument = 0;
    for (std::u16string_view const morceau : argument)
        tailleArgument += morceau.size();
    // The argument appears once between each two neighbouring pieces. With the pieces "Définition
    // de " (14 units) and "" and an argument of 10 units, this gives 10 × 1, then 24 once the
    // pieces are added.
    std::size_t taille = tailleArgument * (decoupe.morceaux.size() - 1);
    for (std::u16string const &morceau : decoupe.morceaux)
        taille += morceau.size();
    std::u16string sortie;
    sortie.reserve(taille);
    for (std::size_t k = 0; k < decoupe.morceaux.size(); ++k) {
        // The argument goes before each piece except the first, which puts it exactly where the
        // placeholders were. It may come in several parts, which are written one after the other.
        if (k > 0)
            for (std::u16string_view const morceau : argument)
                sortie += morceau;
        sortie += decoupe.morceaux[k];
    }
    return EcritureUnites::Prends(std::move(sortie));
}

// The length is checked first because the sizes are unsigned: for a text shorter than fin the
// subtraction would wrap round to a huge position.
bool FinitParPage(UniChaine const &texte, std::u16string_view fin)
{
    std::u16string const &t = texte.Texte();
    return t.size() >= fin.size() && t.compare(t.size() - fin.size(), fin.size(), fin) == 0;
}

} // namespace

UniChaine XMLGenerateurOuvrageImpl::DonnePlateforme() const
{
    // Without a context there are no preferences to read, so a fixed platform is given.
    if (!contexte)
        return kPlateformeLinux;
    // The preference is matched by its number. A value not listed here, such as 0 or 3, falls to
    // the default.
    switch (static_cast<int32_t>(contexte->DonnePrefs().DonnePlateforme())) {
    case 1:
        return kPlateformeiPad;
    case 2:
        return kPlateformeiPhone;
    case 4:
        return kPlateformeWin;
    case 5:
        return kPlateformeLinux;
    default:
        return kPlateformeMac;
    }
}

UniChaine XMLGenerateurOuvrageImpl::DonneXMLModeSombre() const
{
    // Empty text, so a caller that appends it adds nothing to the page.
    return UniChaine();
}

namespace {

// The screen reader's title of each kind of page, as an attribute: the same
// for every page of a kind, looked up once per thread.
thread_local TextesLocalisesGardes<XMLGenerateurGenerique::tcAucun> balisesTitreGardees;

// The switch between the phonetic alphabets, one for each house alphabet (none,
// French, English): its four localised labels, the same on every page.
constexpr std::size_t kNbAlphabetsMaison = 3;
// Slot 0 stands for no house alphabet, 1 and 2 for the numbers DonneTypeAlphabetMaison gives.
// GenereXMLDebutContenant brings any other number back to 0 before it uses the table.
thread_local TextesLocalisesGardes<kNbAlphabetsMaison> basculesAlphabetGardees;

} // namespace

// Opens the container and leaves it open: GenereXMLFinContenant writes the end. The language, the
// module and the region all follow from motHomographe, which must therefore be set before this
// call. A missing context or module gives default or empty values instead of stopping the page.
void XMLGenerateurOuvrageImpl::GenereXMLDebutContenant(eTypeContenu type)
{
    eLangue const langue = motHomographe.DonneLangue();
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    UniChaine const lang = DonneAttributXMLLangue(langue);
    UniChaine const interface = contexte ? contexte->DonneLocale().DonneChaineFormatISOPourXML() : UniChaine();
    // The region and the work are escaped as they are appended.
    nbk::ChaineN const region = module && contexte ? module->DonneRegionGraphies(*contexte) : nbk::ChaineN();
    UniChaine const ouvrage = IdentifiantOuvrage();
    UniChaine const typeContenu = DonneChaineTypeContenu(type);
    UniChaine balise;
    if (contexte) {
        // The title is escaped inside the function, so what the table keeps is already an
        // attribute and is appended below as it stands.
        auto fais = [&] { return AttributPage(DonneChaineBaliseTitre(*contexte, type, langue)); };
        // Only a real content type has a slot in the table. A negative type would become a huge
        // index once cast, and tcAucun lies just past the end, so both are looked up directly.
        if (type >= 0 && type < tcAucun)
            balise = balisesTitreGardees.Donne(std::as_const(*contexte).DonneContexteLocalisation(),
                                               LocalePourLangue(*contexte, langue), static_cast<std::size_t>(type),
                                               fais);
        else
            balise = fais();
    }
    // Every page starts so: written in place rather than formatted.
    std::u16string &sortie = EcritureUnites::Unites(xml);
    // sortie is the page's own text and not a buffer beside it, so what is appended through it and
    // what is appended to xml follow each other in the order of the statements.
    auto const ajoute = [&sortie](std::initializer_list<std::u16string_view> morceaux) {
        for (std::u16string_view const m : morceaux)
            sortie += m;
    };
    ajoute({u"<contenant xml:lang=\"", lang.Texte(), u"\" xml:lang-interface=\"", interface.Texte(),
            u"\" est_dico_perso=\""});
    EcritureUnites::AjouteEntier(sortie, static_cast<int>(pageDicoPerso));
    sortie += u"\" region=\"";
    // Repeats the condition under which region was filled above; the two must stay the same, or an
    // empty region would be written in place of the fallback.
    AjouteAttributPage(sortie, module && contexte ? region.Prete() : std::u16string_view(kRegionInconnuePage.Texte()));
    sortie += u"\" ouvrage=\"";
    AjouteAttributPage(sortie, ouvrage.Texte());
    ajoute({u"\" type_contenu=\"", typeContenu.Texte(), u"\" balise_titre=\"", balise.Texte(), u"\" taille_texte=\""});
    EcritureUnites::AjouteEntier(sortie, static_cast<int64_t>(pourcentageTailleTexte));
    sortie += u"\">";
    // Without a context the switch is written as not being in the API alphabet.
    bool const api = contexte && dicophono::UtiliseAlhabetAPI(contexte->DonnePrefs());
    sortie += api ? std::u16string_view(u"<bascule_api_apf est_api=\"1\" />")
                  : std::u16string_view(u"<bascule_api_apf est_api=\"0\" />");
    // The switch between the alphabets only where the language converts its
    // transcriptions (the module has phonetic services that give a converter).
    if (module && contexte) {
        // A module may have no phonetic services, and the services may give no converter; in both
        // cases the labels of the switch are left out.
        if (dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques()) {
            std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
            // The converter is created only to learn whether there is one. It is not used for
            // anything else and is freed at the end of the block.
            services->CreeConvertisseur(convertisseur, *contexte);
            if (convertisseur) {
                // Any other number of house alphabet writes the switch as none does.
                int const maison = services->DonneTypeAlphabetMaison();
                // Keeps the index within the three slots of basculesAlphabetGardees: 1 and 2
                // stand, while 0, 3 or a negative number become 0.
                std::size_t const numero = maison == 1 || maison == 2 ? static_cast<std::size_t>(maison) : 0;
                xml += basculesAlphabetGardees.Donne(
                    std::as_const(*contexte).DonneContexteLocalisation(), contexte->DonneLocale(), numero,
                    [&] { return services->DonneXMLAfficherAlphabetPhonetique(*contexte); });
            }
        }
    }
}

void XMLGenerateurOuvrageImpl::GenereXMLFinContenant()
{
    AjouteBalise(xml, u"</contenant>\n");
}

// Opens the element that takes the container's place around a fragment. It has the container's
// language, region, work and content type, but not the page title, the text size or the alphabet
// switch. ConvertirXMLVersHTML relies on it to build a complete document.
void XMLGenerateurOuvrageImpl::GenereXMLDebutChargementAjax(eTypeContenu type)
{
    eLangue const langue = motHomographe.DonneLangue();
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    UniChaine const lang = DonneAttributXMLLangue(langue);
    UniChaine const interface = contexte ? contexte->DonneLocale().DonneChaineFormatISOPourXML() : UniChaine();
    UniChaine const region =
        module && contexte ? AttributPage(UniChaine(module->DonneRegionGraphies(*contexte))) : kRegionInconnuePage;
    UniChaine const ouvrage = AttributPage(IdentifiantOuvrage());
    UniChaine const typeContenu = DonneChaineTypeContenu(type);
    UniChaine element;
    // Format takes the addresses of the strings, so each value needs a named variable that lives
    // until the call returns; a temporary could not be passed here.
    xml += element.Format(u"<chargement_ajax  xml:lang=\"%s\" xml:lang-interface=\"%s\" est_dico_perso=\"%d\" "
                          u"region=\"%s\" ouvrage=\"%s\" type_contenu=\"%s\">\n",
                          &lang, &interface, static_cast<int>(pageDicoPerso), &region, &ouvrage, &typeContenu);
}

void XMLGenerateurOuvrageImpl::GenereXMLFinChargementAjax()
{
    xml += UniChaine(u"</chargement_ajax>");
}

// Opens the header, writes the headword and leaves the header open so that the caller can add to
// it before GenereFinEntete. An empty graphie or categorie means the one of motHomographe. It may
// also set titreXMLEntete, the title of the page.
void XMLGenerateurOuvrageImpl::GenereDebutEntete(UniChaine const &type, UniChaine const &typeEtiquette,
                                                 UniChaine const &titreEntete, int64_t nb, UniChaine const &graphie,
                                                 UniChaine const &categorie)
{
    // A category given by the caller serves as both the long and the short form; only
    // motHomographe has two separate ones.
    UniChaine const &categLongue = categorie.EstVide() ? motHomographe.CategLongue() : categorie;
    UniChaine const &categCourte = categorie.EstVide() ? motHomographe.CategCourte() : categorie;
    // Written piece by piece: most values hold nothing to escape and are
    // copied once, into the page.
    std::u16string &sortie = EcritureUnites::Unites(xml);
    // Each attribute after the text that opens it.
    auto ajoute = [&sortie](std::initializer_list<std::pair<std::u16string_view, UniChaine const *>> attributs) {
        // The pairs hold pointers to the values, which are not copied; they only have to live for
        // the duration of the call.
        for (auto const &[avant, valeur] : attributs) {
            sortie += avant;
            AjouteAttributPage(sortie, valeur->Texte());
        }
    };
    // Each opening text also closes the quote of the attribute before it, so the entries cannot be
    // reordered or removed without adjusting their neighbours.
    ajoute({{u"<entete type=\"", &type},
            {u"\" type_etiquette=\"", &typeEtiquette},
            {u"\" titre_entete=\"", &titreEntete}});
    sortie += u"\" nb=\"";
    EcritureUnites::AjouteEntier(sortie, nb);
    ajoute({{u"\" categorie=\"", &categLongue},
            {u"\" categorie_abreg=\"", &categCourte},
            {u"\"><formecanonique fragment=\"", &fragmentVedette},
            {u"\" idMot=\"", &clePrimaireVedette},
            {u"\" idMotFlexion=\"", &clePrimaireFlexionVedette}});
    sortie += u"\">";
    // An empty spelling falls back on the headword. This is a reference, so nothing is copied in
    // the usual case.
    UniChaine const &graphieDonnee = graphie.EstVide() ? motHomographe.Graphie() : graphie;
    // A copy only when the final period goes.
    std::optional<UniChaine> sansPoint;
    // Takes off one period at most: "etc." becomes "etc", while "etc.." becomes "etc.".
    // FinitParPage has shown that there is at least one character, so the size minus one cannot
    // wrap.
    if (retirePointFinal && FinitParPage(graphieDonnee, u"."))
        sansPoint.emplace(std::u16string_view(graphieDonnee.Texte()).substr(0, graphieDonnee.Texte().size() - 1));
    // From here on both the canonical form and the page title use this text, so they agree on the
    // final period.
    UniChaine const &g = sansPoint ? *sansPoint : graphieDonnee;
    // A personal dictionary's headword is the user's text: a reference such as
    // "&#1;" kept as it stands would not even be XML.
    xml += motHomographe.EstDicoPerso() ? EchappeTexteExterne(g) : EchappeChaineBrute(g, false, false, false);
    AjouteBalise(xml, u"</formecanonique>\n");
    // With liensAncres set, the element is held back only when the headword is censored and the
    // lowest option bit is on; either one alone still lets it through.
    if (liensAncres && (!(DonneOptionsPage() & 0x01) || !vedetteCensuree))
        AjouteBalise(xml, u"<liens_ancres />");
    // The first header that comes with a title pattern fixes the page title. Later headers find it
    // filled and leave it alone, so the order in which headers are written matters.
    if (titreXMLEntete.EstVide() && !titreEntete.EstVide()) {
        // The headword is the argument of the pattern, never part of it.
        UniChaine titre = FormatTitrePage(titreEntete, {u"<b>", g.Texte(), u"</b>"});
        // The long category follows the title after a comma, except on a conjugation page or when
        // nb is 0.
        if (std::u16string_view(type.Texte()) != std::u16string_view(u"conjugaison") && nb != 0) {
            titre += UniChaine(u", ");
            titre += categLongue;
        }
        titreXMLEntete = std::move(titre);
    }
}

void XMLGenerateurOuvrageImpl::GenereFinEntete()
{
    AjouteBalise(xml, u"</entete>\n");
}

void XMLGenerateurOuvrageImpl::GenereXMLTitre(UniChaine const &type, UniChaine const &typeEtiquette,
                                              UniChaine const &titreEntete, int64_t nb)
{
    // The two empty texts make GenereDebutEntete take the spelling and the categories of
    // motHomographe.
    GenereDebutEntete(type, typeEtiquette, titreEntete, nb, UniChaine(), UniChaine());
    GenereFinEntete();
}

// This and the opening and closing methods that follow keep no state and check nothing: the caller
// has to pair them and nest them properly.
void XMLGenerateurOuvrageImpl::GenereDebutOuvrage()
{
    AjouteBalise(xml, u"<ouvrage>");
}

void XMLGenerateurOuvrageImpl::GenereFinOuvrage()
{
    AjouteBalise(xml, u"</ouvrage>\n");
}

void XMLGenerateurOuvrageImpl::GenereDebutContenu()
{
    AjouteBalise(xml, u"<contenu>");
}

void XMLGenerateurOuvrageImpl::GenereFinContenu()
{
    AjouteBalise(xml, u"</contenu>");
}

void XMLGenerateurOuvrageImpl::GenereDebutSurlignay()
{
    xml += UniChaine(u"<surlignay>");
}

void XMLGenerateurOuvrageImpl::GenereFinSurlignay()
{
    xml += UniChaine(u"</surlignay>");
}

void XMLGenerateurOuvrageImpl::GenereMotSurlignay(UniChaine const &mot)
{
    xml += UniChaine(u"<surlignay>");
    // The word is appended as it stands, so it must already be in the form the page takes.
    xml += mot;
    xml += UniChaine(u"</surlignay>");
}

// Writes one star for each UTF-16 unit: "mot" gives three, and a character outside the basic plane
// gives two. This overload leaves the counter alone, which lets it serve for a text other than the
// page.
void XMLGenerateurOuvrageImpl::GenereMotEtoile(UniChaine const &mot, UniChaine &sortie)
{
    sortie += UniChaine(std::u16string(mot.Texte().size(), u'*'));
}

void XMLGenerateurOuvrageImpl::GenereMotEtoile(UniChaine const &mot)
{
    GenereMotEtoile(mot, xml);
    // Counts words and not stars, and only those written into the page.
    ++nbMotEtoile;
}

void XMLGenerateurOuvrageImpl::GenereXMLMotCensuray()
{
    xml += UniChaine(u"<contenu_censuray/>");
}

void XMLGenerateurOuvrageImpl::GenereXMLDebutBlocPrecision()
{
    xml += UniChaine(u"<colonne_precision>");
}

void XMLGenerateurOuvrageImpl::GenereXMLFinBlocPrecision()
{
    xml += UniChaine(u"</colonne_precision>");
}

// The form without a title, always with a count of 1. Like the longer form, it leaves the block
// open for GenereXMLFinSousBlocRemarque.
void XMLGenerateurOuvrageImpl::GenereXMLDebutSousBlocRemarque(UniChaine const &type)
{
    UniChaine const aType = AttributPage(type);
    UniChaine element;
    xml += element.Format(u"<blocremarque type=\"%s\" nb=\"%d\">", &aType, 1);
}

// Opens a block with its four titles, long and short, each in the singular and the plural. All
// four are written whatever nb is, so the choice between them is left to whoever reads the XML.
void XMLGenerateurOuvrageImpl::GenereXMLDebutSousBlocRemarque(UniChaine const &type, UniChaine const &longSingulier,
                                                              UniChaine const &longPluriel,
                                                              UniChaine const &courtSingulier,
                                                              UniChaine const &courtPluriel, int64_t nb,
                                                              UniChaine const &complement, bool important)
{
    UniChaine const aType = AttributPage(type);
    UniChaine element;
    xml += element.Format(u"<blocremarque type=\"%s\" nb=\"%d\">", &aType, nb);
    // SurligneVedette writes into a text of its own, which is then added to the page. The titles
    // and the complement all take this path.
    auto h = [this](UniChaine const &texte) {
        UniChaine sortie;
        SurligneVedette(texte, sortie, false, false, true, false, nullptr, nullptr);
        xml += sortie;
    };
    xml += UniChaine(u"<titre><long><sing>");
    h(longSingulier);
    xml += UniChaine(u"</sing>\n<plur>");
    h(longPluriel);
    xml += UniChaine(u"</plur>\n</long>\n<court><sing>");
    h(courtSingulier);
    xml += UniChaine(u"</sing>\n<plur>");
    h(courtPluriel);
    xml += UniChaine(u"</plur>\n</court>\n</titre>\n");
    // An empty complement leaves no element behind, not even an empty one.
    if (!complement.EstVide()) {
        xml += important ? UniChaine(u"<complement type=\"important\">") : UniChaine(u"<complement>");
        h(complement);
        xml += UniChaine(u"</complement>\n");
    }
}

void XMLGenerateurOuvrageImpl::GenereXMLFinSousBlocRemarque()
{
    xml += UniChaine(u"</blocremarque>\n");
}

// Writes the whole block, from opening to closing, or nothing when neither outside links nor the
// encyclopedia are allowed.
void XMLGenerateurOuvrageImpl::GenereXMLBlocComplement(UniChaine const &graphie, bool motInconnu)
{
    bool const encyclopedie = contexte && contexte->DonnePrefs().AccesWikipedia();
    // Worked out once, before anything is written, because it decides both whether the block
    // exists and whether the links go into it.
    bool const liens = AfficheLienExterne();
    if (!liens && !encyclopedie)
        return;
    // Both titles stay empty without a context, as there is then no locale to look them up in.
    UniChaine titre;
    UniChaine titres;
    if (contexte) {
        titre = static_cast<UniChaine>(Localiser(*contexte, ChaineLocalisable("Complément",
                                                       "Titre de section dans l'ouvrage Definition. Forme longue au "
                                                       "singulier",
                                                       "Ling")));
        titres = static_cast<UniChaine>(Localiser(*contexte, ChaineLocalisable("Compléments",
                                                        "Titre de section dans l'ouvrage Definition. Forme longue au "
                                                        "pluriel",
                                                        "Ling")));
    }
    // There is no separate short form: the long titles are given again in its place. The method
    // called leaves the block open, and the end is written at the bottom of this one.
    GenereXMLDebutSousBlocRemarque(UniChaine(u"autre_ressource"), titre, titres, titre, titres, DonneNbLienExterne(),
                                   UniChaine(), false);
    if (encyclopedie) {
        // The percent escaping comes first so that it works on the word itself. The other way
        // round, an ampersand in the word would already be an entity and would be encoded as one.
        UniChaine const g =
            EchappeChaineBrute(graphie.DonneChaineEchappayPourcent(UniChaine(), UniChaine()), false, true, false);
        UniChaine element;
        xml += element.Format(u"<wikipedia graphie=\"%s\" est_mot_inconnu=\"%d\" />\n", &g, motInconnu ? 1 : 0);
    }
    if (liens)
        GenereXMLLienExterne(graphie);
    xml += UniChaine(u"</blocremarque>\n");
}

void XMLGenerateurOuvrageImpl::GenereXMLBasDePage(bool zoneNote) const
{
    if (zoneNote)
        GenereHTMLZoneNoteBasDePage();
}

void XMLGenerateurOuvrageImpl::GenereHTMLZoneNoteBasDePage() const
{
    // Needs at least one note and also the option bit, which sits in the second option byte.
    if (nbNotesZoneNote <= 0 || !(octetsOptions[1] & kOptionZoneNote))
        return;
    // The note zone writes into the page from a const generator, as the bottom of
    // page is written once the article is complete.
    auto &moi = const_cast<XMLGenerateurOuvrageImpl &>(*this);
    UniChaine element;
    moi.xml += element.Format(u"<zonenote nb=\"%d\">", nbNotesZoneNote);
    // Both texts go through the same highlighting with the page's own counter, passed by address,
    // so the note and its continuation share it with the rest of the page.
    auto ecris = [&](UniChaine const &texte) {
        UniChaine sortie;
        SurligneVedetteAvecListeChaine(texte, chainesSurlignees, sortie, &moi.compteurSurlignement, nullptr, nullptr,
                                       true, false, true, surligneZoneNote, false);
        moi.xml += sortie;
    };
    ecris(texteZoneNote);
    // The continuation goes inside the note zone, in an element of its own that is absent when
    // there is no text for it.
    if (!texteZoneNoteSuite.EstVide()) {
        moi.xml += UniChaine(u"<explication_zonenote>");
        ecris(texteZoneNoteSuite);
        moi.xml += UniChaine(u"</explication_zonenote>");
    }
    moi.xml += UniChaine(u"</zonenote>\n");
}

// Writes the translations of the other homographs, one after the other, inside a single element
// meant for the header. The tests come before the opening tag, so leaving early never leaves an
// element open.
void XMLGenerateurOuvrageImpl::GenereTraductionsMot() const
{
    if (autresHomographes.empty())
        return;
    LibparlanceAbs *module = DonneModuleDeLangue(motHomographe.DonneLangue());
    if (!module || !contexte)
        return;
    // Written once the article is complete, from a const generator, as the note zone.
    auto &moi = const_cast<XMLGenerateurOuvrageImpl &>(*this);
    moi.xml += UniChaine(u"<traductions type=\"essentiel\" affichage=\"entete\">");
    for (MotHomographePourLien const &mot : autresHomographes) {
        std::unique_ptr<StructureTraduction> const traduction = module->CreeTraductionMot(*contexte, mot);
        // A word for which the module gives no translation is passed over. Each structure is freed
        // before the next one is created.
        if (traduction)
            traduction->GenereHTML({}, true, moi, UniChaine(u","), true, true, std::nullopt);
    }
    moi.xml += UniChaine(u"</traductions>");
}

// Writes the link from the current word to its verb, with both spellings, and writes nothing
// unless every condition below holds.
void XMLGenerateurOuvrageImpl::GenereXMLMotVerbal()
{
    if (!lienMotVerbal)
        return;
    // The link needs both a target and a spelling to show. It is also dropped when valeurReservee
    // is not 2 or when the content is the word-guessing variant.
    UniChaine const fragment = verbeLie.FragmentEncoday();
    if (fragment.EstVide() || verbeLie.Graphie().EstVide() || valeurReservee != 2 ||
        varianteContenu.EstVarianteDevinerMot())
        return;
    UniChaine const &graphie = motHomographe.Graphie();
    // In French the value is always 1. In another language it depends on the ending: "walked"
    // gives 1 and "walking" gives 0.
    int const participePasse = motHomographe.DonneLangue() == eLangue::Francais || FinitParPage(graphie, u"ed") ? 1 : 0;
    UniChaine const aFragment = AttributPage(fragment);
    UniChaine const idMot = AttributPage(verbeLie.ClePrimaireMot());
    UniChaine const idFlexion = AttributPage(verbeLie.ClePrimaireMotFlexion());
    UniChaine element;
    xml += element.Format(u"<lien_mot_verbal fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" participePasse=\"%d\">",
                          &aFragment, &idMot, &idFlexion, participePasse);
    xml += UniChaine(u"<lien_mot_verbal_pp>");
    // The personal dictionary flag is asked of each word separately, as the current word and its
    // verb need not come from the same dictionary.
    xml += EchappeChaineBrute(graphie, motHomographe.EstDicoPerso(), false, false);
    xml += UniChaine(u"</lien_mot_verbal_pp><lien_mot_verbal_verbe>");
    xml += EchappeChaineBrute(verbeLie.Graphie(), verbeLie.EstDicoPerso(), false, false);
    xml += UniChaine(u"</lien_mot_verbal_verbe></lien_mot_verbal>");
}

// balise is a bare element name, used for both ends, so it cannot carry attributes. The text goes
// in as it stands and may itself hold markup.
void XMLGenerateurOuvrageImpl::GenereHTMLEntreBalise(UniChaine const &balise, UniChaine const &texte)
{
    xml += UniChaine(u"<") + balise + UniChaine(u">") + texte + UniChaine(u"</") + balise + UniChaine(u">");
}

// ---- Outside links, through the context's preferences ----

namespace {

// Gathers in one structure what the user allows and what suits this word. AfficheLienExterne,
// DonneNbLienExterne and GenereXMLLienExterne all start from it, so the test, the count and the
// links rest on the same choices.
XMLGenerateurOuvrageImpl::PreferencesLiensExternes PreferencesLiensPage(ContextePerso const &contexte,
                                                                       XMLGenerateurOuvrageImpl &generateur)
{
    PrefsLing const &prefs = contexte.DonnePrefsPrivees();
    XMLGenerateurOuvrageImpl::PreferencesLiensExternes p;
    // A service counts when its preference is on and the generator finds it of interest for the
    // word; with the preference off, the second question is not even asked. The position in the
    // array identifies the service, so the order must not change.
    p.services[0] = prefs.MoteurGDT() && generateur.EstLienInteressantGDT();
    p.services[1] = prefs.MoteurTermium() && generateur.EstLienInteressantTermium();
    p.services[2] = prefs.MoteurAcademieMedecine() && generateur.EstLienInteressantAcademieMedecine();
    p.services[3] = prefs.MoteurAcademiePharmacie() && generateur.EstLienInteressantAcademiePharmacie();
    p.services[4] = prefs.MoteurGoogleNgrams() && generateur.EstLienInteressantGoogleNgrams();
    p.services[5] = prefs.MoteurGoogleTrends() && generateur.EstLienInteressantGoogleTrends();
    p.services[6] = prefs.MoteurUNTerm() && generateur.EstLienInteressantUNTerm();
    p.rechercheWebPermise = prefs.AccesRechercheWeb();
    // The engine preference numbers Google 0 … Ecosia 4 as the engines' table does.
    p.moteurRechercheExterne = static_cast<int32_t>(prefs.MoteurRechercheExterne());
    // Copies the user's own complements into the vector in their order.
    nbk::ListeT<UniChaine> const complements = prefs.ComplementsUtilisateur();
    for (uint64_t i = 0; i < complements.Taille(); ++i)
        p.complementsUtilisateur.push_back(complements[i]);
    return p;
}

} // namespace

// Tells whether at least one outside link would be shown. The global preference for complements is
// tested first and switches off everything, the user's own links included.
bool XMLGenerateurOuvrageImpl::AfficheLienExterne() const
{
    if (!liensExternesAffiches || !contexte || !contexte->DonnePrefsPrivees().AccesComplementGlobal())
        return false;
    // PreferencesLiensPage takes a generator that is not const, hence the cast from this const
    // method.
    auto &moi = const_cast<XMLGenerateurOuvrageImpl &>(*this);
    PreferencesLiensExternes const p = PreferencesLiensPage(*contexte, moi);
    // Web search or one complement of the user's is enough; the services are looked at only when
    // both are missing.
    if (p.rechercheWebPermise || !p.complementsUtilisateur.empty())
        return true;
    for (bool service : p.services)
        if (service)
            return true;
    return false;
}

int32_t XMLGenerateurOuvrageImpl::DonneNbLienExterne() const
{
    if (!liensExternesAffiches || !contexte)
        return 0;
    auto &moi = const_cast<XMLGenerateurOuvrageImpl &>(*this);
    // Adds up the web search, the services and the user's complements: with the search allowed,
    // two services and three complements, the result is 1 + 2 + 3 = 6.
    PreferencesLiensExternes const p = PreferencesLiensPage(*contexte, moi);
    // The engine choice counts only as the web search it offers.
    int32_t nb = p.rechercheWebPermise ? 1 : 0;
    for (bool service : p.services)
        nb += service ? 1 : 0;
    return nb + static_cast<int32_t>(p.complementsUtilisateur.size());
}

void XMLGenerateurOuvrageImpl::GenereXMLLienExterne(UniChaine const &graphie)
{
    if (!contexte)
        return;
    UniChemin const dossier = EmplacementFichiers::DonneCheminDesAutresRessources();
    // An empty folder path gives an empty file name, which is passed on as it is, so the links are
    // still written in that case.
    UniChaine const fichier =
        dossier.EstVide() ? UniChaine()
                          : UniChaine(dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(u"MoteursRecherche.txt", -1)));
    // The second argument tells whether the headword is English; the choices and the file name go
    // to the overload that returns the XML.
    xml += GenereXMLLienExterne(graphie, motHomographe.DonneLangue() == eLangue::Anglais,
                                PreferencesLiensPage(*contexte, *this), fichier);
}

// Builds the list of active languages, interface language first, and gives it to the overload that
// writes it. An empty filtre lets every active language through.
UniChaine XMLGenerateurOuvrageImpl::GenereLanguesActives(ContextePerso const &contexte, eLangue langueCourante,
                                                         std::function<bool(eLangue)> const &filtre)
{
    uint32_t const masque = contexte.DonnePrefs().LanguesActives();
    eLangue const interface = contexte.DonneLocale().Langue();
    std::vector<LangueActive> langues;
    // Bit n of the mask stands for language code n, from 0 to 3: a mask of 5 keeps codes 0 and 2.
    // The filter is tested for emptiness before it is called, because calling an empty
    // std::function throws.
    for (int32_t code = 0; code <= 3; ++code) {
        auto const langue = static_cast<eLangue>(code);
        if (!(masque & (1u << code)) || (filtre && !filtre(langue)))
            continue;
        LangueActive active;
        active.estCourante = langue == langueCourante;
        active.nom = EchappeChaineBrute(static_cast<UniChaine>(Localiser(contexte, NomLangue::ChaineLongue(langue))), false,
                                         true, true);
        active.code = code;
        // The interface language goes to the front and the others keep the order of their codes.
        // With codes 0, 1 and 2 active and an interface in 1, the list is 1, 0, 2.
        if (langue == interface)
            langues.insert(langues.begin(), active);
        else
            langues.push_back(active);
    }
    return GenereLanguesActives(langues);
}

// ---- HTML conversions ----

UniChaine XMLGenerateurOuvrageImpl::ConvertirXMLAvecStylesheet(UniChaine const &xml)
{
    // Compiled once and shared by later calls. The first group is the value of href. The dot does
    // not match a line break, so href has to be on the line where the instruction starts.
    static std::regex const instruction(R"re(<\?xml-stylesheet.*href="([^"]+)"[^?]*\?>)re");
    // The expression works on bytes, hence the conversion. The match keeps iterators into this
    // string, so it must stay alive and unchanged until the group has been read.
    std::string const utf8 = UniChaine::ConvertisseurUTF8DuFil().to_bytes(xml.Texte());
    std::smatch trouve;
    // A text without the instruction gives an empty result.
    if (!std::regex_search(utf8, trouve, instruction))
        return UniChaine();
    UniChaine const nom(trouve[1].str(), UniChaine::kCodageUTF8);
    // Only the sheet of a content type: a document never chooses another file.
    eTypeContenu type = tcAucun;
    // Looks for the content type whose sheet has this very name. tcAucun is both the end of the
    // range and the sign that nothing matched, which gives an empty result below.
    for (int32_t i = 0; i < tcAucun; ++i)
        if (DonneNomFichierXSL(static_cast<eTypeContenu>(i)) == nom) {
            type = static_cast<eTypeContenu>(i);
            break;
        }
    if (type == tcAucun)
        return UniChaine();
    std::u16string html = ConvertirXMLAdaptatifVersHTML(type, xml).Texte();
    std::u16string ligne;
    ligne.reserve(html.size() + 16);
    // Puts the HTML on a single line and a backslash before each apostrophe, as in l\'eau. Line
    // breaks are dropped and not turned into spaces, so the words on either side of one are
    // joined.
    for (char16_t c : html) {
        if (c == u'\n' || c == u'\r')
            continue;
        if (c == u'\'')
            ligne.push_back(u'\\');
        ligne.push_back(c);
    }
    return UniChaine(std::u16string_view(ligne));
}

UniChaine XMLGenerateurOuvrageImpl::ConvertirXMLVersHTML(UniChaine const &fragment, eTypeContenu type)
{
    // Starts from an empty page, so whatever this generator had written is lost, and the opening
    // element remains in xml afterwards. Do not call it in the middle of building a page.
    xml = UniChaine();
    GenereXMLDebutChargementAjax(type);
    // The end tag is added to the document only, after the fragment; xml itself stays with the
    // opening element alone.
    UniChaine document = xml + fragment + UniChaine(u"</chargement_ajax>");
    UniChaine html = ConvertirXMLAdaptatifVersHTML(type, document);
    static std::u16string_view const kDoctype = u"<!DOCTYPE";
    std::u16string t = html.Texte();
    std::size_t const debut = t.find(kDoctype);
    // Removes the first doctype up to and including its closing bracket: one that starts at 0 and
    // closes at 14 takes away 15 units. Without a closing bracket the text is left whole.
    if (debut != std::u16string::npos) {
        std::size_t const fin = t.find(u'>', debut);
        if (fin != std::u16string::npos)
            t.erase(debut, fin - debut + 1);
    }
    return UniChaine(std::u16string_view(t));
}

// ---- Homographs and guide links ----

void XMLGenerateurOuvrageImpl::GenereHomographes(UniChaine &sortie) const
{
    // No homograph of either kind means no element at all, so a caller can test the result for
    // emptiness.
    if (homographes.empty() && homographesAutreLangue.empty())
        return;
    sortie += UniChaine(u"<homographes>");
    UniChaine element;
    // The homographs of the same language are each written in full, in the order of the list.
    for (MotHomographePourLien const &h : homographes) {
        UniChaine const courte = AttributPage(h.CategCourte());
        UniChaine const longue = AttributPage(h.CategLongue());
        UniChaine const fragment = AttributPage(h.FragmentEncoday());
        UniChaine const idMot = AttributPage(h.ClePrimaireMot());
        UniChaine const idFlexion = AttributPage(h.ClePrimaireMotFlexion());
        UniChaine const perso(h.EstDicoPerso() ? u"vrai" : u"faux");
        sortie += element.Format(u"<homographe categ_courte=\"%s\" categ_longue=\"%s\" fragment=\"%s\" idMot=\"%s\" "
                                 u"idMotFlexion=\"%s\" perso=\"%s\">\n",
                                 &courte, &longue, &fragment, &idMot, &idFlexion, &perso);
        sortie += UniChaine(u"<graphie_homographe>");
        // A personal dictionary's word is the user's text: never markup.
        sortie += h.EstDicoPerso() ? EchappeTexteExterne(h.Graphie()) : h.Graphie();
        sortie += UniChaine(u"</graphie_homographe></homographe>\n");
    }
    // For the other language only the number of homographs and the identifiers of the first one
    // are written, so the order of that list decides where the link leads.
    if (!homographesAutreLangue.empty()) {
        MotHomographePourLien const &premier = homographesAutreLangue.front();
        UniChaine const fragment = AttributPage(premier.FragmentEncoday());
        UniChaine const idMot = AttributPage(premier.ClePrimaireMot());
        UniChaine const idFlexion = AttributPage(premier.ClePrimaireMotFlexion());
        sortie += element.Format(u"<homographes_autre_langue nb=\"%d\" fragment=\"%s\" idMot=\"%s\" "
                                 u"idMotFlexion=\"%s\"/>",
                                 static_cast<int64_t>(homographesAutreLangue.size()), &fragment, &idMot, &idFlexion);
    }
    sortie += UniChaine(u"</homographes>\n");
}

// Gives the homographs as a text of their own and leaves the page as it was.
UniChaine XMLGenerateurOuvrageImpl::DonneXMLLiensHomographes() const
{
    UniChaine sortie;
    GenereHomographes(sortie);
    return sortie;
}

// Returns the link to an article of a guide and writes nothing to the page. The label decides the
// form: without one, the article holds just its title; with one, it holds the title and the label
// as an explanation.
UniChaine XMLGenerateurOuvrageImpl::CreeLienGuides(LienGuide const &lien, UniChaine const &surligner,
                                                   std::function<UniChaine(int)> const &titreRegle)
{
    // A language of 0 marks a link that leads nowhere, and the result is then empty.
    if (lien.langue == 0)
        return UniChaine();
    // An empty function would throw if called, so without one the title is simply empty.
    UniChaine const titre =
        EchappeChaineBrute(titreRegle ? titreRegle(lien.noArticle) : UniChaine(), false, false, false);
    UniChaine const langue = NomLangue::CodeISO(static_cast<eLangue>(lien.langue));
    UniChaine const nom = AttributPage(lien.nomGuide);
    UniChaine const aSurligner = AttributPage(surligner);
    UniChaine element;
    if (lien.etiquette.EstVide()) {
        // Format also leaves its result in element, which is why the returned value can be ignored
        // here and the rest appended to it.
        element.Format(u"<article nom_guide=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">", &nom,
                       &langue, lien.noArticle, &aSurligner);
        element += titre;
        element += UniChaine(u"</article>\n");
        return element;
    }
    element.Format(u"<article_exp nom_guide=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">", &nom,
                   &langue, lien.noArticle, &aSurligner);
    // A label with this phrase in it is shown alone, without the title of the article. The search
    // is case-sensitive and finds the phrase anywhere in the label.
    if (lien.etiquette.Texte().find(u"Black English") == std::u16string::npos)
        element += UniChaine(u"<titre_article>") + titre + UniChaine(u"</titre_article>");
    element += UniChaine(u"<explication_article>") + EchappeChaineBrute(lien.etiquette, false, false, false) +
               UniChaine(u"</explication_article>");
    element += UniChaine(u"</article_exp>\n");
    return element;
}
