#include "libtextfilters/converters/FiltresCorrecteur.h"

#include <algorithm>
#include <memory>

#include "libtextfilters/converters/ConvertisseurBalises.h"
#include "libtextfilters/converters/ConvertisseurChainesExclues.h"
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"
#include "libtextfilters/converters/ConvertisseurHTML.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/converters/ConvertisseurMarkDown.h"
#include "libtextfilters/converters/ConvertisseurPourCourriels.h"
#include "libtextfilters/converters/ConvertisseurSRT.h"

FiltresCorrecteur::FiltresCorrecteur(Mode mode) : mappeur(mode) {}

FiltresCorrecteur::~FiltresCorrecteur()
{
    for (ConvertisseurFiltre *c : convertisseurs)
        delete c;
}

void FiltresCorrecteur::AjouteConvertisseur(ConvertisseurFiltre *convertisseur)
{
    std::unique_ptr<ConvertisseurFiltre> garde(convertisseur);
    convertisseurs.reserve(convertisseurs.size() + 1);
    mappeur.AjouteConvertisseur(convertisseur);
    convertisseurs.push_back(garde.release());
}

void FiltresCorrecteur::CreeFiltres(Params &params)
{
    switch (params.format) {
    case FormatLaTeX:
        AjouteConvertisseur(new ConvertisseurCommentairesLaTeX());
        AjouteConvertisseur(new ConvertisseurLaTeX());
        break;
    case FormatMarkdown:
        AjouteConvertisseur(new ConvertisseurMarkDown());
        break;
    case FormatSRT:
        AjouteConvertisseur(new ConvertisseurSRT());
        break;
    case FormatHTML:
        AjouteConvertisseur(new ConvertisseurHTML());
        break;
    default:
        break;
    }
    AjouteConvertisseur(new ConvertisseurChainesExclues(params.chainesExclues, params.chainesExcluesVigimel,
                                                        params.estCourriel, params.calculParallele));
    AjouteConvertisseur(new ConvertisseurBalises(params.balisesOuvrantes, params.balisesFermantes));
    if (params.estCourriel)
        AjouteConvertisseur(new ConvertisseurPourCourriels(params.exclusTexteReprisCourriel));
}

eFormatTexte FiltresCorrecteur::DetecteFormat(nbk::ChaineN const &texte)
{
    if (ConvertisseurHTML::DetecteBalisesHTML(texte))
        return FormatHTML;
    std::u16string_view const vue = texte.Prete();
    std::u16string_view const debut = vue.substr(0, std::min<std::size_t>(vue.size(), kLongueurDetection));
    std::vector<nbk::ChaineN> const &signatures = ConvertisseurLaTeX::MotsSignatureLaTeX();
    // A signature may end beyond the window; it must start inside it.
    for (std::size_t p = debut.find(u'\\'); p != std::u16string_view::npos; p = debut.find(u'\\', p + 1)) {
        std::u16string_view const reste = vue.substr(p);
        for (nbk::ChaineN const &mot : signatures)
            if (reste.starts_with(mot.Prete()))
                return FormatLaTeX;
    }
    if (EstProbablementMarkdown(texte))
        return FormatMarkdown;
    return FormatTexte;
}

bool FiltresCorrecteur::DerniereConversionComplete() const
{
    for (ConvertisseurFiltre const *c : convertisseurs) {
        if (auto const *latex = dynamic_cast<ConvertisseurLaTeX const *>(c); latex && !latex->ConversionComplete())
            return false;
        if (auto const *commentaires = dynamic_cast<ConvertisseurCommentairesLaTeX const *>(c);
            commentaires && !commentaires->ConversionComplete())
            return false;
    }
    return true;
}
