<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: the tooltips of the simple corrector. The tooltip XML (the lines,
  titles, links and marks of the engine's explanations, the restore text, the
  rephrasing request and the rephrased text) becomes a small HTML block that
  the client's page styles with infobulle.css. Links keep the program's own
  scheme; no element or attribute of the input is copied as it stands, except
  the light inline markup, so the output carries no script and loads nothing.
  An element the sheet does not know keeps its text in a span.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:template match="/">
    <xsl:apply-templates/>
  </xsl:template>

  <xsl:template match="infobulle">
    <div>
      <xsl:attribute name="class">
        <xsl:text>infobulle</xsl:text>
        <xsl:if test="@reformulation-bloc = 'vrai'"> reformulation-bloc</xsl:if>
      </xsl:attribute>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="ligne">
    <div>
      <xsl:attribute name="class">
        <xsl:text>ligne</xsl:text>
        <xsl:if test="@icone = 'oui'"> avec_icone</xsl:if>
        <xsl:if test="@indentation = 'oui'"> indentation</xsl:if>
        <xsl:if test="@mot_ignore = 'oui'"> mot_ignore</xsl:if>
      </xsl:attribute>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="br"><br/></xsl:template>

  <xsl:template match="retablir | graphie | texte_reformulation">
    <span class="{local-name()}"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="titre">
    <span>
      <xsl:attribute name="class">
        <xsl:text>titre</xsl:text>
        <xsl:if test="@perso = 'oui'"> perso</xsl:if>
      </xsl:attribute>
      <xsl:apply-templates/>
    </span>
  </xsl:template>

  <!-- Marks drawn by the style sheet. -->
  <xsl:template match="alerte | demande_reformulation">
    <span class="{local-name()}"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="prononciation">
    <span>
      <xsl:attribute name="class">
        <xsl:text>prononciation</xsl:text>
        <xsl:if test="@est_api = '1'"> api</xsl:if>
      </xsl:attribute>
      <xsl:apply-templates/>
    </span>
  </xsl:template>

  <xsl:template match="separateur_dico | separateur_guide | separateur_inactif | separateur_perso">
    <span class="separateur {local-name()}"> · </span>
  </xsl:template>

  <!-- Links: an action of the bubble carrying the element's attributes as
       parameters, under the names the corrector reads them by. -->
  <xsl:template match="lien_dico">
    <xsl:call-template name="lien"><xsl:with-param name="action" select="'afficherDicosSelonFragment'"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="lien_reglage">
    <xsl:call-template name="lien"><xsl:with-param name="action" select="'afficherReglages'"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="lien_alerte_perso">
    <xsl:call-template name="lien"><xsl:with-param name="action" select="'afficherAlertesPerso'"/></xsl:call-template>
  </xsl:template>
  <xsl:template match="lien_guide">
    <a class="lien_guide">
      <xsl:attribute name="href">
        <xsl:text>qorvdico:?action=afficherGuides&amp;langue=</xsl:text>
        <xsl:call-template name="encode"><xsl:with-param name="texte" select="@langue"/></xsl:call-template>
        <xsl:text>&amp;idArticle=</xsl:text>
        <xsl:call-template name="encode"><xsl:with-param name="texte" select="@idArticle"/></xsl:call-template>
      </xsl:attribute>
      <xsl:apply-templates/>
    </a>
  </xsl:template>

  <xsl:template name="lien">
    <xsl:param name="action"/>
    <a class="{local-name()}">
      <xsl:attribute name="href">
        <xsl:value-of select="concat('qorvdico:?action=', $action)"/>
        <xsl:for-each select="@*">
          <xsl:value-of select="concat('&amp;', local-name(), '=')"/>
          <xsl:call-template name="encode"><xsl:with-param name="texte" select="."/></xsl:call-template>
        </xsl:for-each>
      </xsl:attribute>
      <xsl:apply-templates/>
    </a>
  </xsl:template>

  <!-- The light inline markup of the engine's texts. -->
  <xsl:template match="b | i | s | em | strong | sup | sub | u">
    <xsl:element name="{local-name()}"><xsl:apply-templates/></xsl:element>
  </xsl:template>

  <!-- Anything else: its text, nothing dropped, nothing copied. -->
  <xsl:template match="*">
    <span class="{concat('balise-', local-name())}"><xsl:apply-templates/></span>
  </xsl:template>

  <xsl:template match="comment() | processing-instruction()"/>

  <!-- A parameter value with the characters a query reserves percent-encoded. -->
  <xsl:template name="encode">
    <xsl:param name="texte"/>
    <xsl:call-template name="remplace">
      <xsl:with-param name="texte">
        <xsl:call-template name="remplace">
          <xsl:with-param name="texte">
            <xsl:call-template name="remplace">
              <xsl:with-param name="texte">
                <xsl:call-template name="remplace">
                  <xsl:with-param name="texte">
                    <xsl:call-template name="remplace">
                      <xsl:with-param name="texte" select="$texte"/>
                      <xsl:with-param name="motif" select="'%'"/>
                      <xsl:with-param name="par" select="'%25'"/>
                    </xsl:call-template>
                  </xsl:with-param>
                  <xsl:with-param name="motif" select="'&amp;'"/>
                  <xsl:with-param name="par" select="'%26'"/>
                </xsl:call-template>
              </xsl:with-param>
              <xsl:with-param name="motif" select="'='"/>
              <xsl:with-param name="par" select="'%3D'"/>
            </xsl:call-template>
          </xsl:with-param>
          <xsl:with-param name="motif" select="'#'"/>
          <xsl:with-param name="par" select="'%23'"/>
        </xsl:call-template>
      </xsl:with-param>
      <xsl:with-param name="motif" select="' '"/>
      <xsl:with-param name="par" select="'%20'"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="remplace">
    <xsl:param name="texte"/>
    <xsl:param name="motif"/>
    <xsl:param name="par"/>
    <xsl:choose>
      <xsl:when test="contains($texte, $motif)">
        <xsl:value-of select="concat(substring-before($texte, $motif), $par)"/>
        <xsl:call-template name="remplace">
          <xsl:with-param name="texte" select="substring-after($texte, $motif)"/>
          <xsl:with-param name="motif" select="$motif"/>
          <xsl:with-param name="par" select="$par"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$texte"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
