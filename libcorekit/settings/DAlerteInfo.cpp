#include "libcorekit/settings/DAlerteInfo.h"

#include <string>

DAlerteInfo::DAlerteInfo(eTypeDialogue t, UniChaine const &m, UniChaine const &e, UniChaine const &n)
    : type(t), message(m), explication(e), note(n)
{
}

UniChaine DAlerteInfo::DonneChainePourStdException() const
{
    return message + UniChaine(std::u16string_view(u" ")) + explication;
}

DAlerteInfoErreur::DAlerteInfoErreur(ContexteLocalisation const &contexte, DLocale locale, eTypeDialogue t,
                                     UniChaine const &m, UniChaine const &e, int numero1, UniChaine const &troisieme,
                                     int numero2, int numero3)
    : DAlerteInfo(t, m, e, troisieme)
{
    if (numero1 != -1) {
        // "Code Erreur : {1};" with a no-break space before the colon.
        static ChaineLocalisable const kCode("Code Erreur\xC2\xA0: {1};", "Numéro d'erreur d'une alerte", "Noyau");
        std::string texte = contexte.DonneChaine(kCode.Chaine(), kCode.Contexte(), kCode.Domaine(), locale);
        std::string const marque = "{1}";
        std::size_t const p = texte.find(marque);
        if (p != std::string::npos)
            texte.replace(p, marque.size(), std::to_string(numero1));
        explication += UniChaine(std::u16string_view(u"\n\n"));
        explication += UniChaine(texte, UniChaine::kCodageUTF8);
    }
    for (int n : {numero2, numero3}) {
        if (n != -1)
            explication += UniChaine(" " + std::to_string(n) + ";", UniChaine::kCodageUTF8);
    }
}
