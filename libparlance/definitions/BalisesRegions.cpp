/*
 * Prepares the text so that escaped angle brackets reach the tolerant reader as entities, then
 * filters it in a single forward pass. Three flags carry the state from one element to the next:
 * inside a block, a variant already taken, texts being kept. Tags of the block and of its variants
 * only move these flags and never reach the result; what remains is appended in reading order.
 */
#include "libparlance/definitions/BalisesRegions.h"

#include <memory>
#include <set>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/Balise.h"
#include "libcorekit/markup/Element.h"
#include "libcorekit/markup/ParseurXML.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace balisesRegions {

namespace {

UniChaine const kInferieurEchappe(u"\\<", -1, TagStatique{});
UniChaine const kInferieurEntite(u"&lt;", -1, TagStatique{});
UniChaine const kSuperieurEchappe(u"\\>", -1, TagStatique{});
UniChaine const kSuperieurEntite(u"&gt;", -1, TagStatique{});
UniChaine const kEspaceFine(u"\u2009", -1, TagStatique{});
UniChaine const kCodeEspaceFineInsecable(u"<nnbsp/>", -1, TagStatique{});
constinit nbk::ChaineN const kGraphieRegion(u"graphie_region", TagStatique{});
constinit nbk::ChaineN const kEstOrig(u"est_orig", TagStatique{});
// These names count as variants only inside a block; elsewhere a tag with the same name is copied
// like the others.
std::set<nbk::ChaineN> const kRegions{
    nbk::ChaineN(u"trad", TagStatique{}),   nbk::ChaineN(u"rect", TagStatique{}),
    nbk::ChaineN(u"canada", TagStatique{}), nbk::ChaineN(u"usa", TagStatique{}),
    nbk::ChaineN(u"uk", TagStatique{}),     nbk::ChaineN(u"oxford", TagStatique{}),
};

} // namespace

UniChaine ChoisisGraphiesSelonRegion(UniChaine const &texte, nbk::ChaineN const &region, bool parOrigine)
{
    UniChaine prepare(texte);
    prepare.Remplace(kInferieurEchappe, kInferieurEntite);
    prepare.Remplace(kSuperieurEchappe, kSuperieurEntite);
    prepare.Remplace(kEspaceFine, kCodeEspaceFineInsecable);

    nbk::TamponMemoire tampon(prepare);
    tampon.Positionne(0);
    nbk::ParseurXML lecteur(&tampon, nbk::ParseurXML::Tolerante);

    UniChaine resultat;
    bool dansBloc = false;
    bool choisi = false;
    // Raised by a retained variant's opening tag and lowered by a variant's closing tag, so text
    // lying between two variants of a block is dropped.
    bool garde = false;
    while (lecteur.Prochain()) {
        std::shared_ptr<nbk::Element> const element = lecteur.DonneElement();
        if (!element)
            continue;
        if (element->EstBalise() && !element->EstDeclaration()) {
            auto const *balise = static_cast<nbk::Balise const *>(element.get());
            nbk::ChaineN const &nom = balise->PreteMonNom();
            if (nom == kGraphieRegion) {
                dansBloc = balise->EstOuvrante();
                // Each block chooses afresh; without this reset, an empty region would keep a
                // variant in the first block only.
                if (dansBloc)
                    choisi = false;
                continue;
            }
            if (dansBloc && kRegions.contains(nom)) {
                if (!balise->EstOuvrante()) {
                    garde = false;
                    continue;
                }
                // With region "uk", "<trad>a</trad><uk>b</uk>" in a block gives "b". With an empty
                // region no name matches, so "trad" is taken as the first, choisi then bars "uk",
                // and the result is "a".
                bool const convient = parOrigine ? balise->ContientAttribut(kEstOrig) : nom == region;
                if (convient || (!parOrigine && !choisi && region.EstVide())) {
                    garde = true;
                    choisi = true;
                }
                continue;
            }
            resultat.AjouteFin(UniChaine(balise->PreteChaineOrig()));
        } else if (element->EstTexte() && !element->EstCommentaire()) {
            if (!dansBloc || garde)
                resultat.AjouteFin(UniChaine(static_cast<nbk::Texte const *>(element.get())->PreteTexte()));
        }
    }
    return resultat;
}

} // namespace balisesRegions
