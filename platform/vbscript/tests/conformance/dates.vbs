' Date functions on fixed dates.
Dim d
d = DateSerial(2024, 1, 31)
WScript.Echo "DateSerial:", d, TypeName(d)
WScript.Echo "parts:", Year(d), Month(d), Day(d), Weekday(d)
WScript.Echo "DateAdd month:", DateAdd("m", 1, d)
WScript.Echo "DateAdd day:", DateAdd("d", -31, d)
WScript.Echo "DateDiff days:", DateDiff("d", #1/1/2024#, d)
WScript.Echo "DateDiff years:", DateDiff("yyyy", #12/31/2023#, #1/1/2024#)
WScript.Echo "DatePart q:", DatePart("q", d)
WScript.Echo "TimeSerial:", TimeSerial(14, 5, 9), Hour(TimeSerial(14, 5, 9)), Minute(TimeSerial(14, 5, 9))
WScript.Echo "DateValue:", DateValue("05/03/2024"), DateValue(#3/5/2024 10:00#)
WScript.Echo "TimeValue:", TimeValue(#3/5/2024 10:30:15#)
WScript.Echo "MonthName:", MonthName(3), MonthName(3, True)
WScript.Echo "WeekdayName:", WeekdayName(2)
WScript.Echo "FormatDateTime:", FormatDateTime(d, vbLongDate)
WScript.Echo "date arithmetic:", d + 1, d - #1/1/2024#
WScript.Echo "Year(Null):", IsNull(Year(Null))
WScript.Echo "Now is a date:", TypeName(Now), TypeName(Date), TypeName(Time), TypeName(Timer)
