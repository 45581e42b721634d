// The limited HTML of the short formatted notes on any input: the input's first
// byte chooses the maximum, the rest is read as UTF-8 HTML into a document that
// loads nothing, as a paste or a stored note arrives, and is reduced to the
// limited HTML. The result may hold only its own tags, web links escaped and
// balanced, and read back no longer than the maximum (a final break aside).

#include <cstdlib>

#include <QGuiApplication>
#include <QRegularExpression>

#include "fuzz/ApplicationFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libguikit/composites/HtmlLimite.h"

namespace {

std::string GraineHtmlLimite(char maximum, std::string_view html)
{
    return std::string(1, maximum) + std::string(html);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        GraineHtmlLimite('\x7f', "a<b>b</b><i><b>c</b></i><br/>d<a class=\"lien_externe\" href=\"https://a.fr/?x=1&amp;y=2\">l</a>"),
        GraineHtmlLimite('\x04', "<p>ab</p><p>cd</p>"),
        GraineHtmlLimite('\x40', "<script>alert(1)</script><style>b{}</style><img src=\"file:///etc/hosts\">"
                                 "<a href=\"javascript:x()\">j</a><a href='file:///x\"q'>f</a>"),
        GraineHtmlLimite('\x7f', "<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>"
                                 "<form><input value=v></form>&lt;&amp;&quot;&#39;"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    fuzz::ApplicationGui("fuzz_html_limite");
    if (taille == 0)
        return 0;
    int const maximum = static_cast<int>(donnees[0]) - 8;
    QString const html = QString::fromUtf8(reinterpret_cast<char const *>(donnees + 1),
                                           static_cast<qsizetype>(taille - 1));
    DocumentSansRessources document;
    document.setHtml(html);
    QString const sortie = ConvertisEnHtmlLimite(document, maximum);
    if (maximum < 1 && !sortie.isEmpty())
        std::abort();

    // Only the limited HTML's own tags, every link a web address.
    static QRegularExpression const lien(QStringLiteral("<a class=\"lien_externe\" href=\"([^\"<>]*)\">"));
    static QRegularExpression const balises(QStringLiteral("</?b>|</?i>|<br/>|</a>"));
    qsizetype ouvertures = 0;
    for (auto it = lien.globalMatch(sortie); it.hasNext();) {
        QString adresse = it.next().captured(1);
        adresse.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        if (!EstAdresseWebPermise(adresse))
            std::abort();
        ++ouvertures;
    }
    QString reste = sortie;
    reste.remove(lien);
    if (reste.count(QStringLiteral("</a>")) != ouvertures)
        std::abort();
    reste.remove(balises);
    if (reste.contains(u'<') || reste.contains(u'>') || reste.contains(u'"'))
        std::abort();

    QTextDocument relu;
    relu.setHtml(sortie);
    if (relu.toPlainText().size() > qMax(maximum, 0) + 1)
        std::abort();
    return 0;
}
