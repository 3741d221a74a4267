local d = {}
for i = 1, 400000 do d["k" .. i] = i end
local s = 0
for i = 1, 400000 do s = s + d["k" .. i] end
print(s)
