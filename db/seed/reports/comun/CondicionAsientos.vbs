' The entries (alias a) a report counts: the registered ones, and the drafts when asked;
' incomplete and deleted entries never.
Function CondicionAsientos(blnBorradores)
    If blnBorradores Then
        CondicionAsientos = " And a.AsiEstado In (0, 1)"
    Else
        CondicionAsientos = " And a.AsiEstado = 1"
    End If
End Function
