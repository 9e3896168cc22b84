-- The colours on one texture and the alpha on another, as some devices need.
return { splitAlpha = true }
