#include "libguikit/style/ReglesTexteRiche.h"

#include <string_view>

namespace texte_riche_style {

int EnregistreMapDeRegles()
{
    static int const id = qRegisterMetaType<MapDeRegles>("MapDeRegles");
    return id;
}

bool ContientBaliseConnue(UniChaine const &texte, TableReglesBalises const &regles)
{
    if (regles.empty())
        return false;
    std::u16string_view const vue(texte.Texte());
    for (auto const &[debut, longueur] : InterpreteurChaineSemantique::TrouveBalises(texte)) {
        if (longueur <= 2)
            continue;
        std::u16string_view const interieur = vue.substr(static_cast<std::size_t>(debut) + 1,
                                                         static_cast<std::size_t>(longueur) - 2);
        if (interieur.front() == u'/')
            continue;
        auto const it = regles.find(UniChaine(interieur));
        if (it != regles.end() && it->second)
            return true;
    }
    return false;
}

QString EchappeTexteRiche(QString const &texte)
{
    return texte.toHtmlEscaped();
}

QString InterpretePourAffichage(UniChaine const &texte, TableReglesBalises const &regles, bool *echec)
{
    // The interpreter decodes the reserved-character entities of its result; with
    // every "&" written "&amp;" first, that decoding gives back exactly the entities
    // of the text, which Qt's rich text then shows as characters. An escaped tag
    // thus stays text.
    if (texte.Longueur() > kLongueurMaxTexteRiche)
        return EchappeTexteRiche(QString(texte));
    UniChaine protege(texte);
    protege.Remplace(UniChaine(u"&"), UniChaine(u"&amp;"));
    try {
        return QString(InterpreteurChaineSemantique::DonneChaineFormatee(protege, regles));
    } catch (...) {
        if (echec != nullptr)
            *echec = true;
        return EchappeTexteRiche(QString(texte));
    }
}

} // namespace texte_riche_style
