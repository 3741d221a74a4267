-- Lua's strings are immutable: text is built in a table and joined, its linear way.
local t, a, b = {}, "x", "y"
for i = 1, 1000000 do t[#t + 1] = a; t[#t + 1] = b end
print(#table.concat(t))
