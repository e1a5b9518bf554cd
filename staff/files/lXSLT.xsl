<?xml version="1.0" encoding="UTF-8"?>
<!-- The covering order sheet of a bureau disc: the purchase order, the number of staff cards, the
     comment and the delivery and billing addresses, as a page to print. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/Bureau">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=utf-8"/>
        <title>Staff ID card order</title>
      </head>
      <body style="font-family: sans-serif">
        <p><img src="file://{logoheader}" height="40"/></p>
        <h2>Staff ID card order</h2>
        <table cellpadding="4">
          <tr><td><b>Purchase Order:</b></td><td><xsl:value-of select="@po"/></td></tr>
          <tr><td><b>Number of staff:</b></td><td><xsl:value-of select="numberofstaff"/></td></tr>
        </table>
        <table cellpadding="8" width="100%">
          <tr>
            <td valign="top" width="50%">
              <b>Deliver to:</b>
              <xsl:apply-templates select="addressinfo[1]"/>
            </td>
            <td valign="top" width="50%">
              <b>Invoice to:</b>
              <xsl:apply-templates select="billingaddressinfo | addressinfo[2]"/>
            </td>
          </tr>
        </table>
        <p><b>Comments:</b></p>
        <p style="white-space: pre-wrap"><xsl:value-of select="comments"/></p>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="addressinfo | billingaddressinfo">
    <xsl:for-each select="name | companyname | address1 | address2 | city | state | postcode | country">
      <xsl:if test="normalize-space(.) != ''">
        <br/><xsl:value-of select="."/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
